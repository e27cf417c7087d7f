#pragma once

#include <array>
#include <cstddef>

namespace perf {

using PlainSlots = std::array<int, 16>;

// The preference write's floor: one store into a fixed slot of a plain array, compiled apart
// from the loop that times it, as the store's write is, so that neither side's code shares the
// timing loop's cache lines and branch history.
void plain_slot_write(PlainSlots& slots, std::size_t slot, int value);

} // namespace perf

/*
 * Stores one int; slot must be below 16, as nothing checks it.
 */
#include "bench/perf/plain_slot_write.h"

namespace perf {

void plain_slot_write(PlainSlots& slots, std::size_t slot, int value) {
    slots[slot] = value;
}

} // namespace perf

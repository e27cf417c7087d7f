#pragma once

#include <string>
#include <unordered_map>

namespace perf {

// The preference write's floor: one assignment to a plain map, compiled apart from the loop
// that times it, as the store's write is, so that neither side's code shares the timing loop's
// cache lines and branch history.
void plain_map_write(std::unordered_map<std::string, int>& map, const std::string& key, int value);

} // namespace perf

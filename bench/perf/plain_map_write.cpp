/*
 * One map assignment, which inserts the key when it is new.
 */
#include "bench/perf/plain_map_write.h"

namespace perf {

void plain_map_write(std::unordered_map<std::string, int>& map, const std::string& key, int value) {
    map[key] = value;
}

} // namespace perf

#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace test {

// The damaged copies of a file that a sweep tries, one at a time: every single byte flipped (all
// its bits) at each offset below `bound`, the file cut at every length below `bound`, and the
// whole file as zeros and as spaces.
struct Mutation {
    std::string label;
    std::string bytes;
};

inline void for_each_mutation(const std::string& original, size_t bound,
                              const std::function<void(const Mutation&)>& visit) {
    const size_t limit = std::min(bound, original.size());
    for (size_t at = 0; at < limit; ++at) {
        std::string flipped = original;
        flipped[at] = static_cast<char>(~flipped[at]);
        visit({"byte " + std::to_string(at) + " flipped", std::move(flipped)});
    }
    for (size_t length = 0; length < limit; ++length)
        visit({"cut to " + std::to_string(length) + " bytes", original.substr(0, length)});
    visit({"all zeros", std::string(original.size(), '\0')});
    visit({"all spaces", std::string(original.size(), ' ')});
}

// How far a sweep goes: `fallback` bytes in the suite, or $DRIFTWELL_SWEEP_BYTES (bench/).
inline size_t sweep_bound(size_t fallback) {
    const char* env = std::getenv("DRIFTWELL_SWEEP_BYTES");
    return env ? static_cast<size_t>(std::strtoull(env, nullptr, 10)) : fallback;
}

} // namespace test

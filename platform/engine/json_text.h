#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Files the program reads never nest deeper than this; a deeper one is refused before it is
// parsed, so no file can exhaust the stack of whatever walks the parsed value.
constexpr int kMaxJsonDepth = 64;

// Why the JSON text nests deeper than `max_depth` arrays and objects, or nothing. Linear in the
// text's length; brackets inside strings do not count.
std::optional<std::string> json_nesting_fault(std::string_view text, int max_depth = kMaxJsonDepth);

// Parses JSON text into any nlohmann value type, refusing deep nesting. Returns the reason the
// text was refused in `fault` (and a null value), or the parsed value.
template <class J> J parse_json_text(std::string_view text, std::string& fault) {
    if (auto deep = json_nesting_fault(text)) {
        fault = *deep;
        return J();
    }
    try {
        return J::parse(text.begin(), text.end());
    } catch (const typename J::exception& e) {
        fault = e.what();
        return J();
    }
}

} // namespace eng

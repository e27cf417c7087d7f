#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace board {

constexpr size_t display_name_max_characters = 24;

// What is wrong with a display name, or nullopt when it may be shown to everyone: 1 to 24
// characters of valid UTF-8 (no overlong forms, no surrogates), no control characters, not blank.
std::optional<std::string> display_name_problem(std::string_view name);

} // namespace board

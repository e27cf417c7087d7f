#pragma once

#include <string_view>

namespace board {

// Whether no array or object in a JSON text nests deeper than `max_depth`, judged without
// parsing it, so a deep body is refused before it reaches the parser.
bool json_depth_within(std::string_view text, int max_depth);

} // namespace board

#pragma once

#include <string>
#include <string_view>

namespace eng {

// SHA-256 of some bytes, as 64 lowercase hex digits: how the game commits to a finished run's
// replay when it tells the board server the run ended (the browser build has no crypto library).
std::string sha256_hex(std::string_view bytes);

} // namespace eng

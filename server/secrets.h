#pragma once

#include <string>
#include <string_view>

namespace board {

// 32 bytes from the system's random source, as hex: a player's secret token.
std::string new_token();
// SHA-256 as hex: what the server keeps of a token, and a replay's identity.
std::string sha256_hex(std::string_view bytes);

} // namespace board

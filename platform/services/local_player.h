#pragma once

#include <string>

namespace eng {

// The name of the user running the program, as the system knows it; "Player" when it has none.
// Control characters are replaced and the length is held to 32 letters.
std::string local_player_name();

} // namespace eng

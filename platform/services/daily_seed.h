#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace eng {

// The UTC day of a moment, "2027-01-01".
std::string utc_day(std::chrono::system_clock::time_point at);
// One seed per UTC day, the same on every device and on the board server, so that everyone
// rides the same slope on the daily board.
std::uint64_t daily_seed(const std::string& day);

} // namespace eng

#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace eng {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

// "2024-05-01T12:30:05Z": the date written beside stored scores and events.
std::string utc_iso_time(std::chrono::system_clock::time_point when);
// "20240501T123005Z": the same instant, safe inside a file name.
std::string utc_file_stamp(std::chrono::system_clock::time_point when);

} // namespace eng

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

// The UTC day of a moment, "2027-01-01".
std::string utc_day(std::chrono::system_clock::time_point at);
// One seed per UTC day, the same on every device and on the board server, so that everyone
// rides the same slope on the daily board.
std::uint64_t daily_seed(const std::string& day);

// The calendar the game reads the UTC day from: the system's, or a day fixed for a test or a
// headless run, so that "today's run" rides the same slope wherever it is played back.
class Calendar {
  public:
    using Days = std::function<std::int64_t()>; // days since 1970-01-01, UTC

    explicit Calendar(Days days = {});
    std::string today() const;

  private:
    Days days_;
};

} // namespace eng

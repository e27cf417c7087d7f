/*
 * Formats an instant as UTC text of whole seconds, through one shared helper with two patterns.
 */
#include "platform/store/utc_time.h"

#include <ctime>

namespace eng {

namespace {

std::string format_utc(std::chrono::system_clock::time_point when, const char* format) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // Either pattern fits: the longer gives 20 characters for a four-digit year. If the text did
    // not fit, strftime would return 0 and the result would be empty.
    char text[32];
    size_t n = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, n);
}

} // namespace

std::string utc_iso_time(std::chrono::system_clock::time_point when) {
    return format_utc(when, "%Y-%m-%dT%H:%M:%SZ");
}

std::string utc_file_stamp(std::chrono::system_clock::time_point when) {
    return format_utc(when, "%Y%m%dT%H%M%SZ");
}

} // namespace eng

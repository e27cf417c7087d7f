/*
 * Turns a moment into its UTC date as text, and such a text into a 64-bit seed by hashing its
 * bytes.
 */
#include "platform/services/daily_seed.h"

namespace eng {

std::string utc_day(std::chrono::system_clock::time_point at) {
    // Floor rounds towards the past, so a moment before 1970 also gets the day it lies in.
    auto day = std::chrono::floor<std::chrono::days>(at);
    std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::uint64_t daily_seed(const std::string& day) {
    // FNV-1a over the date, then a splitmix64 finish so neighbouring days look unrelated.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : day) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    h += 0x9e3779b97f4a7c15ull;
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

} // namespace eng

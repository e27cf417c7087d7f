/*
 * Sets an unusable file aside by picking a free name beside it and renaming it there, reporting
 * failure through an empty result instead of an exception.
 */
#include "platform/store/move_aside.h"

#include "platform/store/utc_time.h"

namespace eng {

namespace {

std::filesystem::path free_name(const std::filesystem::path& file,
                                std::chrono::system_clock::time_point now) {
    std::filesystem::path base = file;
    base += ".damaged-" + utc_file_stamp(now);
    std::filesystem::path candidate = base;
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link still counts as a taken
    // name. A status that cannot be read ends the search.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

} // namespace

std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file,
                                                std::chrono::system_clock::time_point now) {
    std::filesystem::path target = free_name(file, now);
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) return std::nullopt;
    return target;
}

} // namespace eng

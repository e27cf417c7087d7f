/*
 * Picks the folder for stored data, tidies its path and creates it. A non-empty flag wins, then
 * SDL's preference folder, then a folder named after the application, so a path comes back even
 * when the earlier choices give none. Failures go to the log, not to the caller.
 */
#include "platform/store/data_directory.h"

#include "platform/store/utf8_path.h"

#include <SDL.h>
#include <cstdlib>

namespace eng {

namespace {

// False for an unset, empty or relative value; an empty one has the terminator as its first
// character.
bool absolute_variable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/';
}

std::optional<std::filesystem::path> preference_folder(std::string_view organisation,
                                                       std::string_view application, Log& log) {
#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
    // The system's answer is built on these alone: an empty or relative one would put the folder
    // at the root of the disk, or wherever the program was started.
    if (!absolute_variable("XDG_DATA_HOME") && !absolute_variable("HOME")) {
        log.error("no per-user preference folder: neither HOME nor XDG_DATA_HOME names an "
                  "absolute folder");
        return std::nullopt;
    }
#endif
    char* raw =
        SDL_GetPrefPath(std::string(organisation).c_str(), std::string(application).c_str());
    if (!raw) {
        log.error(std::string("no per-user preference folder: ") + SDL_GetError());
        return std::nullopt;
    }
    // SDL allocated this string, so it is copied into the path before SDL_free releases it.
    std::filesystem::path folder = path_from_utf8(raw);
    SDL_free(raw);
    return folder;
}

// For "/a/b/../c/" normalising gives "/a/c/", whose empty filename makes parent_path drop the
// separator, leaving "/a/c"; the root stays "/".
std::filesystem::path tidy(std::filesystem::path folder) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (!ec) folder = absolute;
    folder = folder.lexically_normal();
    if (!folder.has_filename() && folder != folder.root_path()) folder = folder.parent_path();
    return folder;
}

} // namespace

std::filesystem::path resolve_data_directory(const std::optional<std::string>& flag,
                                             std::string_view organisation,
                                             std::string_view application, Log& log) {
    std::optional<std::filesystem::path> chosen;
    if (flag && !flag->empty())
        chosen = path_from_utf8(*flag);
    else if (flag)
        log.warning("--data-dir is empty; using the per-user preference folder");
    if (!chosen) chosen = preference_folder(organisation, application, log);
    // Without any usable folder the program still runs, keeping its data beside it.
    if (!chosen) chosen = path_from_utf8(std::string(application) + "-data");
    std::filesystem::path folder = tidy(*chosen);

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A failure is only logged and the path is returned all the same; a folder that already exists
    // is no error.
    if (ec) log.error("cannot create the data directory " + utf8_of(folder) + ": " + ec.message());
    return folder;
}

} // namespace eng

#pragma once

#include "platform/store/database.h"
#include "platform/store/prefs_store.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace test {
// Its own inline namespace keeps these apart from the program-level test helpers of the same
// names: both sets link into one test binary.
inline namespace store_support {

inline eng::Log& quiet(eng::Log& log) {
    log.set_echo(false);
    return log;
}

inline std::chrono::system_clock::time_point fixed_instant() {
    return std::chrono::sys_days{std::chrono::year{2024} / 5 / 1} + std::chrono::hours{12} +
           std::chrono::minutes{30} + std::chrono::seconds{5};
}

// The database and preference store of one launch, on the given file.
struct OpenStore {
    eng::Log log;
    eng::Database db;
    eng::PrefsStore prefs;

    explicit OpenStore(const std::filesystem::path& file, eng::WallClock clock = fixed_instant)
        : db(file, quiet(log), std::move(clock)), prefs(db, log) {}

    bool logged(const std::string& part) const {
        return std::any_of(log.lines().begin(), log.lines().end(), [&](const eng::Log::Line& l) {
            return l.text.find(part) != std::string::npos;
        });
    }
};

} // namespace store_support
} // namespace test

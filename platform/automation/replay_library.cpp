#include "platform/automation/replay_library.h"

#include "platform/engine/log.h"
#include "platform/store/atomic_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace eng {

namespace {

constexpr std::string_view run_prefix = "run-", best_prefix = "best-", suffix = ".txt",
                           ghost_suffix = ".ghost";

// The whole middle of the name must be digits: "run-000012.txt" gives 12, while "run-12a.txt"
// stops before the suffix and gives nothing. Files that fail here are neither counted nor deleted.
std::optional<uint64_t> run_number(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    if (!name.starts_with(run_prefix) || !name.ends_with(suffix)) return std::nullopt;
    uint64_t n = 0;
    const char* first = name.data() + run_prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    auto [end, err] = std::from_chars(first, last, n);
    if (err != std::errc() || end != last) return std::nullopt;
    return n;
}

// Six digits is a minimum, not a limit: 7 gives "run-000007.txt" and 1234567 gives
// "run-1234567.txt". Even a 20-digit number fits the buffer.
std::string run_name(uint64_t n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "run-%06llu.txt", static_cast<unsigned long long>(n));
    return buffer;
}

// A mode names a file, so only plain letters, digits and dashes are let through.
bool plain(const std::string& mode) {
    return !mode.empty() && std::all_of(mode.begin(), mode.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// Removes every numbered run but the newest `keep`. Only files count: a folder that happens to
// bear a run's name is no run, and is neither kept in the count nor removed. A run that cannot
// be removed is reported, and the older ones still go.
std::optional<std::string> remove_old_runs(const std::filesystem::path& folder, size_t keep) {
    std::error_code ec;
    std::vector<std::pair<uint64_t, std::filesystem::path>> runs;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code kind;
        if (!entry.is_regular_file(kind)) continue;
        if (auto n = run_number(entry.path())) runs.emplace_back(*n, entry.path());
    }
    if (ec) return "replays in " + folder.string() + " cannot be listed: " + ec.message();
    std::sort(runs.begin(), runs.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::optional<std::string> failure;
    for (size_t i = keep; i < runs.size(); ++i)
        if (!std::filesystem::remove(runs[i].second, ec) && !failure)
            failure =
                "old replay " + runs[i].second.string() + " cannot be removed: " + ec.message();
    return failure;
}

} // namespace

ReplayLibrary::ReplayLibrary(std::filesystem::path folder, BackgroundFiles& files, Log& log)
    : folder_(std::move(folder)), files_(files), log_(log) {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::filesystem::path& file = entry.path();
        if (auto n = run_number(file)) next_number_ = std::max(next_number_, *n + 1);
        std::string name = file.filename().string();
        if (!name.starts_with(best_prefix) || !name.ends_with(suffix)) continue;
        std::string mode =
            name.substr(best_prefix.size(), name.size() - best_prefix.size() - suffix.size());
        // Whatever is wrong with it, the next run of that mode takes its place.
        try {
            best_[mode] = load_replay(file).result;
        } catch (const ReplayError& e) {
            log.warning(std::string("best replay unreadable, to be replaced: ") + e.what());
        } catch (const std::exception& e) {
            log.warning("best replay unreadable, to be replaced: " + file.string() + ": " +
                        e.what());
        }
    }
}

std::filesystem::path ReplayLibrary::best_file(const std::string& mode) const {
    return folder_ / (std::string(best_prefix) + mode + std::string(suffix));
}

std::filesystem::path ReplayLibrary::ghost_file(const std::string& mode) const {
    return folder_ / (std::string(best_prefix) + mode + std::string(ghost_suffix));
}

std::shared_ptr<const GhostTrack> ReplayLibrary::ghost(const std::string& mode) const {
    auto best = best_.find(mode);
    if (best == best_.end()) return nullptr;
    auto known = ghosts_.find(mode);
    if (known != ghosts_.end()) return known->second;
    std::shared_ptr<const GhostTrack> track;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(ghost_file(mode), ec))) {
        try {
            auto read = std::make_shared<GhostTrack>(load_ghost_track(ghost_file(mode)));
            if (read->result == best->second)
                track = std::move(read);
            else
                log_.warning("ghost track " + ghost_file(mode).string() +
                             " is not of the best run beside it, not raced");
        } catch (const std::exception& e) {
            log_.warning(std::string("ghost track unreadable, not raced: ") + e.what());
        }
    }
    ghosts_[mode] = track;
    return track;
}

std::optional<std::filesystem::path> ReplayLibrary::best(const std::string& mode) const {
    if (!best_.contains(mode)) return std::nullopt;
    return best_file(mode);
}

void ReplayLibrary::keep(Replay replay, GhostTrack track) {
    std::string mode = plain(replay.mode) ? replay.mode : "other";
    auto it = best_.find(mode);
    bool is_best = it == best_.end() || better_run(replay.result, it->second);
    std::shared_ptr<const GhostTrack> ghost;
    std::optional<std::filesystem::path> best_path, ghost_path;
    if (is_best) {
        best_[mode] = replay.result;
        track.result = replay.result;
        ghost = std::make_shared<const GhostTrack>(std::move(track));
        ghosts_[mode] = ghost;
        best_path = best_file(mode);
        ghost_path = ghost_file(mode);
    }
    files_.post([folder = folder_, number = next_number_++, best = std::move(best_path),
                 ghost_at = std::move(ghost_path), ghost = std::move(ghost),
                 replay = std::move(replay)]() -> std::optional<std::string> {
        std::string text = replay_text(replay);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // A run is never written over another: a number taken since the folder was read (by
        // a game that could not be kept out) gives way to the next free one.
        std::filesystem::path run = folder / run_name(number);
        for (uint64_t n = number;
             std::filesystem::exists(std::filesystem::symlink_status(run, ec));)
            run = folder / run_name(++n);
        if (auto failure = write_file_atomically(run, text)) return "replay not kept: " + *failure;
        if (best) {
            // The library's own name: what else stands there (a pipe, a link) is replaced, never
            // written through.
            std::filesystem::file_status there = std::filesystem::symlink_status(*best, ec);
            if (std::filesystem::exists(there) && !std::filesystem::is_regular_file(there) &&
                !std::filesystem::is_directory(there))
                std::filesystem::remove(*best, ec);
            if (auto failure = write_file_atomically(*best, text))
                return "best replay not kept: " + *failure;
            // After its run: a track left from an older best names that run's result, and is
            // not raced against this one.
            there = std::filesystem::symlink_status(*ghost_at, ec);
            if (std::filesystem::exists(there) && !std::filesystem::is_regular_file(there) &&
                !std::filesystem::is_directory(there))
                std::filesystem::remove(*ghost_at, ec);
            if (auto failure = write_file_atomically(*ghost_at, ghost_text(*ghost)))
                return "ghost track not kept: " + *failure;
        }
        return remove_old_runs(folder, kept_runs);
    });
}

} // namespace eng

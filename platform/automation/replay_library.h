#pragma once

#include "platform/automation/ghost_track.h"
#include "platform/automation/replay.h"
#include "platform/store/background_files.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace eng {

class Log;

// The replays kept in a folder: the last ten runs (`run-NNNNNN.txt`, numbered in the order
// played) and the best run of each mode (`best-MODE.txt`), longest first, then most stars. The
// folder is read once, when the library is made; afterwards the choice of what to keep is made
// in memory and the files are written by the background writer. Beside each best run lies its
// rider's track (`best-MODE.ghost`), the ghost raced in that mode.
class ReplayLibrary : public GhostSource {
  public:
    static constexpr size_t kept_runs = 10;

    ReplayLibrary(std::filesystem::path folder, BackgroundFiles& files, Log& log);

    // Takes the replay: its text is made by the background writer, not in the frame a run ends.
    void keep(Replay replay, GhostTrack track = {});
    // The best run of a mode, when one is kept.
    std::optional<std::filesystem::path> best(const std::string& mode) const;
    const std::filesystem::path& folder() const { return folder_; }
    // The best run's track, read from the folder once; null when none is kept or it does not
    // belong to the best run beside it (left behind by a run whose track was not written).
    std::shared_ptr<const GhostTrack> ghost(const std::string& mode) const override;

  private:
    std::filesystem::path best_file(const std::string& mode) const;
    std::filesystem::path ghost_file(const std::string& mode) const;

    std::filesystem::path folder_;
    BackgroundFiles& files_;
    uint64_t next_number_ = 1;
    std::map<std::string, ReplayResult> best_;
    mutable std::map<std::string, std::shared_ptr<const GhostTrack>> ghosts_; // read or kept
    Log& log_;
};

} // namespace eng

#pragma once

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
// in memory and the files are written by the background writer.
class ReplayLibrary {
  public:
    static constexpr size_t kept_runs = 10;

    ReplayLibrary(std::filesystem::path folder, BackgroundFiles& files, Log& log);

    // Takes the replay: its text is made by the background writer, not in the frame a run ends.
    void keep(Replay replay);
    // The best run of a mode, when one is kept.
    std::optional<std::filesystem::path> best(const std::string& mode) const;
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path best_file(const std::string& mode) const;

    std::filesystem::path folder_;
    BackgroundFiles& files_;
    uint64_t next_number_ = 1;
    std::map<std::string, ReplayResult> best_;
};

} // namespace eng

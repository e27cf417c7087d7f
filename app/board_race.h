#pragma once

#include "platform/automation/ghost_track.h"
#include "platform/services/board_client.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {
class Log;
class OutsideServices;
class PrefsStore;
class World;
} // namespace eng

namespace app {

class RunRecording;

// A ranked run of the shared boards raced: once the board client has downloaded its replay (the
// leaderboards screen's RACE asked for it), the replay is read as data, checked to be of this
// game's slopes, and played back unseen to make its ghost; then a run starts on that run's own
// slope (its mode, and the draws where they stood at its load) racing that ghost. What stops it
// is told to the player in a dialog. Nothing here waits on the network: the download is the
// client's, on its thread, and is only looked at here.
class BoardRace {
  public:
    // Plays the replay in `file` back unseen; its rider's track, or none with why.
    using GhostMaker = std::function<std::optional<eng::GhostTrack>(
        const std::filesystem::path& file, std::string& refusal)>;

    // The download once it is over, handed over once (the board client's take_download()).
    using Downloads = std::function<std::optional<eng::ReplayDownload>()>;

    BoardRace(Downloads downloads, std::string scenes_digest, std::filesystem::path data_dir,
              GhostMaker make_ghost)
        : downloads_(std::move(downloads)), scenes_digest_(std::move(scenes_digest)),
          data_dir_(std::move(data_dir)), make_ghost_(std::move(make_ghost)) {}

    // Before a frame: a download that has ended becomes a race or a dialog. True when a race
    // was set up (its run scene loads in this frame).
    bool before_frame(eng::World& world, RunRecording& recording, eng::OutsideServices& outside,
                      eng::PrefsStore& prefs, eng::Log& log);
    // The digest of the run last raced; empty before any.
    const std::string& raced() const { return raced_; }

  private:
    struct Race {
        eng::Replay replay;
        eng::GhostTrack ghost;
    };
    std::optional<Race> prepare(const eng::ReplayDownload& download, std::string& problem);

    Downloads downloads_;
    std::string scenes_digest_;
    std::filesystem::path data_dir_;
    GhostMaker make_ghost_;
    std::string raced_;
};

} // namespace app

#pragma once

#include "app/options.h"
#include "app/session.h"
#include "app/stage.h"
#include "platform/automation/ghost_track.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The options of a session that shows the replay in `file`.
Options watching(Options options, const std::filesystem::path& file);
// The same replay played through unseen and whole, to learn whether it still matches the game.
Options checking(Options options);
// Back on the home screen after a replay.
Options going_home(Options options);
// Whether the replay still plays as it was recorded; if not, why.
bool replay_matches(const Options& replay, Stage& stage,
                    std::chrono::steady_clock::time_point started, std::string& refusal);
// The replay played through unseen, its rider written down frame by frame as its recording did:
// the ghost it makes. None, with why, when it no longer plays as it was recorded.
std::optional<eng::GhostTrack> replay_ghost(const Options& replay, Stage& stage,
                                            std::chrono::steady_clock::time_point started,
                                            std::string& refusal);

// The desktop's sessions, one after another on one stage: the game as the options ask, and
// whenever the player asks to watch the best run, that replay (checked unseen and whole first,
// to learn whether the game still plays it as recorded), then the home screen again.
class Sessions {
  public:
    // A replay is checked before a window opens, so only a program that plays at once opens its
    // window while it reads the game's data.
    Sessions(const Options& options, std::chrono::steady_clock::time_point started);

    int run();

  private:
    Ending session(Options options, const std::string& notice = {});
    bool frames_left() const { return !frames_left_ || *frames_left_ > 0; }
    bool matches(const Options& replay, std::string& refusal);

    const Options& options_;
    std::chrono::steady_clock::time_point started_;
    std::optional<uint64_t> frames_left_ = options_.frames;
    Stage stage_;
};

} // namespace app

#pragma once

#include "app/board_race.h"
#include "app/board_reporting.h"
#include "app/frame_stats.h"
#include "app/game.h"
#include "app/options.h"
#include "app/replay_playback.h"
#include "app/rider_sampling.h"
#include "app/run_recording.h"
#include "app/stage.h"
#include "app/web_page.h"
#include "bot/autopilot.h"
#include "platform/automation/script_player.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// How a session ended, and what comes after it.
struct Ending {
    int code = 0;
    uint64_t frames = 0;       // played
    bool closed = false;       // the window was closed, or the program was asked to quit
    bool script_ended = false; // by its quit, or a replay by its last frame
    std::optional<std::filesystem::path> watch; // the best run the player asked to see
};

// One session: a World with its stores, played from the start scene frame by frame until the
// frames run out, the script quits, the window closes, or the player asks to watch the best run.
class Session {
  public:
    Session(const Options& options, Stage& stage, FrameStats::Clock::time_point started)
        : options_(options), stage_(stage), started_(started), stats_(started) {}
    // What was added to the World goes after it, the stores last.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // `notice`, when not empty, is told to the player in a dialog over the start scene.
    Ending run(const std::string& notice = {});

    // run() in three parts, for the browser, which calls each frame itself.
    void open(const std::string& notice = {});
    // One frame; false when the session is over.
    bool play_frame();
    Ending close();

    // Before open(): the rider is written down into this track each frame, as a recording's
    // ghost is.
    void sample_rider(dw::GhostRider& rider) { sampled_ = &rider; }

    // Why the replay no longer matches the game, when it does not.
    std::string refusal() const { return replay_ ? replay_->refusal() : std::string(); }

    // The World being played, once open() has made it.
    eng::World& world() { return game_->world(); }

  private:
    void open_game();
    void fit_screen();
    void record_runs(const std::string& scenes_digest);
    void report_runs(const std::string& scenes_digest);
    void race_runs(const std::string& scenes_digest);
    void tell(const std::string& notice);
    void begin_play(eng::ScriptPlayer player);
    bool play_script();
    float frame_time(uint64_t n, float measured) const;
    bool pump_events(bool& closed, uint64_t& begin);
    eng::ScriptHooks script_hooks();
    void write_dump(const std::filesystem::path& file);

    const Options options_; // its own copy: a session may be made from a passing value
    Stage& stage_;
    FrameStats::Clock::time_point started_;
    FrameStats stats_;
    std::string notice_;
    Ending ending_;
    std::optional<eng::ScriptPlayer> player_;
    std::optional<bot::Autopilot> bot_;
    uint64_t last_ = 0;
    std::optional<WebPage> web_page_;
    size_t failed_dumps_ = 0;
    std::optional<ReplayPlayback> replay_; // outlives the stores kept in its scratch folder
    std::optional<Game> game_;
    std::optional<BoardReporting> board_;   // outlives the recording that reports to it
    std::optional<RunRecording> recording_; // ended after the World, which calls it
    std::optional<BoardRace> race_;         // reads the board client and the recording
    dw::GhostRider* sampled_ = nullptr;
    std::optional<RiderSampling> sampling_;
};

} // namespace app

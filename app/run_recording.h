#pragma once

#include "platform/automation/best_run_viewer.h"
#include "platform/automation/replay_library.h"
#include "platform/automation/replay_recorder.h"
#include "platform/engine/input.h"
#include "platform/engine/subsystem.h"
#include "platform/engine/time.h"
#include "platform/store/background_files.h"
#include "screens/ghost_rider.h"

#include <filesystem>
#include <string>

namespace eng {
class Log;
class PrefsStore;
class World;
} // namespace eng

namespace app {

// Hears of each recorded run as it begins and once it is kept (the shared boards send it on).
class RunListener {
  public:
    virtual ~RunListener() = default;
    virtual void run_began() = 0;
    virtual void run_kept(const eng::Replay& replay) = 0;
};

// The run scene's index, which every replay starts in.
constexpr int run_scene = 1;

// The game's side of a replay: the mode a run was played in and how it ended.
std::string run_mode(const eng::PrefsStore& prefs);
eng::ReplayResult run_result(const eng::World& world);

// Records every run of the run scene, from the frame that loads it to the frame before the one
// that unloads it or the end of the program (continues and the game-over panel included), and
// hands each to the replay library in the data directory. It takes its turn after the user
// interface's in the frame's input step, when a button pressed in that frame has already asked
// for its scene and the old scene is still there to read the run's result from. It is also what
// the screens ask for the best run: the run being recorded will be kept, so while one is, there
// is a best run to watch.
class RunRecording : public eng::Subsystem, public eng::BestRunViewer {
  public:
    RunRecording(const std::filesystem::path& data_dir, std::string scenes_digest,
                 eng::PrefsStore& prefs, eng::Log& log);
    ~RunRecording() override; // waits until the last replay is on the disk

    // The frame about to run, with the input it reads and the time it will be given.
    void before_frame(eng::World& world, float frame_time);
    // A script's press of a dialog button, which the input does not see.
    void note(const std::string& event) { recorder_.note(event); }
    void on_input(eng::World& world) override;
    // The frame's updates are done: where the rider stands goes into the run's track.
    void on_visibility(eng::World& world) override;
    // The run scene is about to open, set up before the first frame: its recording starts here.
    void begin(eng::World& world);
    // The program is ending.
    void end(const eng::World& world);
    const eng::ReplayLibrary& library() const { return library_; }
    void set_listener(RunListener* listener) { listener_ = listener; }
    // The best run's rider, raced by the run being recorded.
    const dw::GhostRider& ghost() const { return ghost_; }
    // The next run races this track rather than the best run's.
    void race(std::shared_ptr<const eng::GhostTrack> track) { ghost_.race(std::move(track)); }
    // Until the replays handed over so far are on the disk.
    void flush() { files_.flush(); }

    bool best_run_kept() const override;
    void watch_best_run() override { watch_asked_ = true; }
    bool watch_asked() const { return watch_asked_; }
    // The best run of the mode now set, once the run being recorded has been handed over.
    std::optional<std::filesystem::path> best_run() const;

  private:
    void begin_at(eng::World& world, const eng::Time& clocks, bool loaded_in_frame);
    void log_failures();

    std::string scenes_digest_;
    eng::PrefsStore& prefs_;
    eng::Log& log_;
    eng::BackgroundFiles files_;
    eng::ReplayLibrary library_;
    eng::ReplayRecorder recorder_;
    dw::GhostRider ghost_{library_, [this] { return run_mode(prefs_); }};
    // The frame as it was handed over, before the user interface makes pointer presses of keys.
    eng::Time before_;
    eng::Input input_;
    float frame_time_ = 0;
    bool watch_asked_ = false;
    RunListener* listener_ = nullptr;
};

} // namespace app

#include "app/sessions.h"

#include "app/run_recording.h"
#include "platform/automation/replay.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace app {

// The options of a session that shows a replay, recorded in the file given or chosen in game.
Options watching(Options options, const std::filesystem::path& file) {
    options.replay = file.string();
    options.script.reset();
    options.autoplay = false;
    options.scene = run_scene;
    return options;
}

// The same replay played through unseen and whole, to learn whether it still matches the game.
Options checking(Options options) {
    options.headless = true;
    options.frames.reset();
    options.dump.reset();
    options.screenshot.reset();
    options.stats = false;
    return options;
}

// Back on the home screen after a replay.
Options going_home(Options options) {
    options.replay.reset();
    options.script.reset();
    options.autoplay = false;
    options.scene = 0;
    return options;
}

bool replay_matches(const Options& replay, Stage& stage,
                    std::chrono::steady_clock::time_point started, std::string& refusal) {
    try {
        Session check(checking(replay), stage, started);
        if (check.run().code == 0) return true;
        refusal = check.refusal();
    } catch (const std::exception& e) {
        // Whatever stops the check (a damaged file, no room for its scratch folder) costs the
        // replay, not the game.
        refusal = e.what();
        std::fprintf(stderr, "driftwell: %s\n", e.what());
    }
    return false;
}

namespace {

// A track made from a replay races nothing itself.
class NoGhost : public eng::GhostSource {
  public:
    std::shared_ptr<const eng::GhostTrack> ghost(const std::string&) const override {
        return nullptr;
    }
};

} // namespace

std::optional<eng::GhostTrack> replay_ghost(const Options& replay, Stage& stage,
                                            std::chrono::steady_clock::time_point started,
                                            std::string& refusal) {
    NoGhost none;
    dw::GhostRider rider(none, [] { return std::string(); });
    try {
        Session check(checking(replay), stage, started);
        check.sample_rider(rider);
        if (check.run().code != 0) {
            refusal = check.refusal();
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        refusal = e.what();
        return std::nullopt;
    }
    return rider.track();
}

Sessions::Sessions(const Options& options, std::chrono::steady_clock::time_point started)
    : options_(options), started_(started) {
    if (!options.headless && !options.replay)
        load_stage_opening_window(stage_);
    else
        load_stage(stage_, options.headless);
}

int Sessions::run() {
    if (options_.scene >= stage_.content.scenes.scene_count()) {
        std::fprintf(stderr, "--scene %d: there are only %d scenes\n", options_.scene,
                     stage_.content.scenes.scene_count());
        return 2;
    }
    std::string refusal;
    // Refused on the command line, before a window opens.
    if (options_.replay && !options_.headless && !matches(options_, refusal)) return 3;
    Ending ending = session(options_);
    while (ending.watch && !ending.closed && frames_left()) {
        Options replay = watching(options_, *ending.watch);
        if (options_.headless) return session(replay).code;
        if (!matches(replay, refusal)) {
            ending = session(going_home(options_), refusal);
            continue;
        }
        Ending shown = session(replay);
        if (shown.closed || !frames_left()) return shown.code;
        ending = session(going_home(options_));
    }
    return ending.code;
}

// The sessions share the frames the options allow, one after another.
Ending Sessions::session(Options options, const std::string& notice) {
    options.frames = frames_left_;
    Session one(options, stage_, started_);
    Ending ending = one.run(notice);
    if (frames_left_) *frames_left_ -= std::min(*frames_left_, ending.frames);
    return ending;
}

bool Sessions::matches(const Options& replay, std::string& refusal) {
    return replay_matches(replay, stage_, started_, refusal);
}

} // namespace app

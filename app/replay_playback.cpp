/*
 * Loads a recorded run, checks it against the present scenes and gives the session what it needs
 * to play it again. The session takes the script, restores the world before the start scene opens,
 * asks for each frame's time, and compares the endings only if the script ran to its end. Refusals
 * before play are thrown as ReplayError, while a different ending comes back as a code.
 */
#include "app/replay_playback.h"

#include "app/run_recording.h"
#include "platform/engine/world.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/overlays/replay_badge.h"

#include <cstdio>

namespace app {

namespace {

// A replay is refused before it starts when the scenes it was made against have changed.
eng::Replay load_matching(const std::string& file, const std::string& scenes_digest) {
    eng::Replay replay = eng::load_replay(file);
    if (replay.scenes != scenes_digest)
        throw eng::ReplayError(file + ": this run was recorded with other scene data than this "
                                      "game's, so it cannot be shown as it was played");
    return replay;
}

} // namespace

ReplayPlayback::ReplayPlayback(const std::string& file, const std::string& scenes_digest,
                               const std::filesystem::path& data_dir)
    : file_(file), replay_(load_matching(file, scenes_digest)) {
    // Made here rather than in the initializer list, so that a failure becomes a ReplayError
    // naming the file. The replay is already loaded and matched by now, so a refused one leaves no
    // folder to remove.
    try {
        scratch_.emplace(data_dir);
    } catch (const std::exception& e) {
        throw eng::ReplayError(file + ": cannot be played here: " + e.what());
    }
}

std::vector<eng::ScriptEvent> ReplayPlayback::script() const {
    return eng::replay_script(replay_);
}

void ReplayPlayback::restore(eng::World& world, eng::PrefsStore& prefs) const {
    // This is the generator's state as the recording read it when the run began, not the number
    // given to --seed.
    world.random().restore(replay_.seed);
    world.time().clock = replay_.clock;
    world.time().real_clock = replay_.real_clock;
    world.time().scale = replay_.scale;
    // Keys the recording does not hold are left as they are.
    for (auto& [key, value] : replay_.prefs)
        prefs.set_int(key, value);
}

float ReplayPlayback::frame_time(uint64_t n, float otherwise) const {
    // With three recorded times, frames 0 to 2 use them and frame 3 gets `otherwise`.
    if (n < replay_.frame_times.size()) return replay_.frame_times[n];
    return otherwise;
}

// A run that ends otherwise than it was recorded was not the same run.
int ReplayPlayback::check_ending(const eng::World& world) {
    eng::ReplayResult now = run_result(world);
    if (now == replay_.result) return 0;
    refusal_ = "the run was recorded ending at distance " +
               std::to_string(replay_.result.distance) + " with " +
               std::to_string(replay_.result.stars) + " stars, and the game now ends it at " +
               std::to_string(now.distance) + " with " + std::to_string(now.stars) + " stars";
    std::fprintf(stderr, "driftwell: %s: this replay no longer matches the game: %s\n",
                 file_.c_str(), refusal_.c_str());
    return 3;
}

bool ReplayPlayback::leaves(const eng::Input& watching, const eng::Screen& screen) {
    // A press is enough to leave; its release is not waited for.
    if (watching.key_went_down(eng::Key::Back)) return true;
    eng::ScreenRect leave = eng::replay_leave_button(screen);
    for (const eng::InputEvent& e : watching.events())
        if (e.kind == eng::InputEvent::Kind::PointerDown && leave.contains(e.position)) return true;
    return false;
}

} // namespace app

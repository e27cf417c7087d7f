#include "app/run_recording.h"

#include "platform/engine/game_object.h"
#include "platform/engine/json.h"
#include "platform/engine/log.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/store/prefs_store.h"

#include <utility>

namespace app {

namespace {

// A whole-number field of the first component of this type, read through its field table, so
// that a count kept by any component can be read the same way; 0 when there is none.
int counted(const eng::World& world, std::string_view type, std::string_view field) {
    for (const eng::GameObject* o : world.objects())
        for (auto& c : o->components()) {
            if (c->type().name != type) continue;
            const eng::Field* f = c->type().field(field);
            eng::Json value = f ? f->write(*c) : eng::Json();
            // A missing field leaves a null value, which is no integer, so it gives 0 as well; the
            // search stops at the first component of the type either way.
            return value.is_number_integer() ? value.get<int>() : 0;
        }
    return 0;
}

} // namespace

std::string run_mode(const eng::PrefsStore& prefs) {
    return prefs.get_int("CasualMode", 0) == 1 ? "casual" : "normal";
}

eng::ReplayResult run_result(const eng::World& world) {
    return {counted(world, "ScoreSystem", "vertScore"),
            counted(world, "GameController", "totalStars")};
}

RunRecording::RunRecording(const std::filesystem::path& data_dir, std::string scenes_digest,
                           eng::PrefsStore& prefs, eng::Log& log)
    : scenes_digest_(std::move(scenes_digest)), prefs_(prefs), log_(log),
      library_(data_dir / "replays", files_, log) {}

RunRecording::~RunRecording() {
    // Flushing first lets failures of the last writes be among those logged below.
    files_.flush();
    log_failures();
}

void RunRecording::before_frame(eng::World& world, float frame_time) {
    before_ = world.time();
    input_ = world.input();
    frame_time_ = frame_time;
}

void RunRecording::on_input(eng::World& world) {
    std::optional<int> loading = world.pending_scene();
    if (loading) end(world); // this frame unloads the run that was being recorded
    if (loading == run_scene) {
        // The scene loads within this frame, after the clocks move; a replay loads it so too.
        begin_at(world, before_, true);
        // This frame's input went to the screen that asked for the run (a tap on PLAY whose
        // press and release came in one frame, say), and the world drops it before the run's
        // scene loads: only the frame's time is kept.
        recorder_.capture(eng::Input{}, frame_time_);
        return;
    }
    recorder_.capture(input_, frame_time_);
}

void RunRecording::on_visibility(eng::World& world) {
    if (recorder_.recording()) ghost_.sample(world);
}

void RunRecording::begin(eng::World& world) {
    begin_at(world, world.time(), false);
}

void RunRecording::begin_at(eng::World& world, const eng::Time& clocks, bool loaded_in_frame) {
    eng::Replay start;
    start.scenes = scenes_digest_;
    start.seed = world.random().state();
    start.clock = clocks.clock;
    start.real_clock = clocks.real_clock;
    start.scale = clocks.scale;
    start.loaded_in_frame = loaded_in_frame;
    start.screen = world.screen();
    start.prefs = prefs_.all();
    recorder_.begin(std::move(start));
    ghost_.begin();
    if (listener_) listener_->run_began();
}

void RunRecording::end(const eng::World& world) {
    if (auto replay = recorder_.finish(run_mode(prefs_), run_result(world))) {
        if (listener_) listener_->run_kept(*replay);
        library_.keep(std::move(*replay), ghost_.track());
    }
    log_failures();
}

bool RunRecording::best_run_kept() const {
    return recorder_.recording() || best_run().has_value();
}

std::optional<std::filesystem::path> RunRecording::best_run() const {
    return library_.best(run_mode(prefs_));
}

void RunRecording::log_failures() {
    for (std::string& failure : files_.take_errors())
        log_.error(std::move(failure));
}

} // namespace app

// Frame cost of the real scenes, headless: the engine, physics, visibility and the game's
// components, with the bot playing. Run: build/driftwell_bench --benchmark_counters_tabular=true
#include "bench/perf/perf_game.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_data.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

long peak_rss_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One frame of a run already under way (the countdown over and the slope moving).
void BM_RunSceneFrame(benchmark::State& state) {
    perf::PerfGame game(1);
    game.warm_up();
    for (auto _ : state) {
        // The bot stands in for a player: its thinking is not the game's frame cost.
        state.PauseTiming();
        game.play();
        state.ResumeTiming();
        game.step();
    }
    state.counters["objects"] = static_cast<double>(game.world->objects().size());
    state.counters["peak_rss_KiB"] = static_cast<double>(peak_rss_kib());
}
BENCHMARK(BM_RunSceneFrame)->Unit(benchmark::kMicrosecond);

// Loading the run scene: every object made and woken, ready for its first frame.
void BM_RunSceneLoad(benchmark::State& state) {
    perf::PerfGame game(1);
    game.frame();
    for (auto _ : state) {
        game.world->load_scene(1);
        game.frame();
    }
}
BENCHMARK(BM_RunSceneLoad)->Unit(benchmark::kMicrosecond);

// A slope segment made beside the slope, out of view, with the stage it makes at its set-up,
// then freed: the work of the frames that make and free segments, over a frame of play.
void BM_SegmentMadeAndFreed(benchmark::State& state) {
    perf::PerfGame game(1);
    game.warm_up();
    const eng::SceneData* segment = game.content.scenes.find_template("segment");
    if (!segment) {
        state.SkipWithError("no segment template");
        return;
    }
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.play();
        state.ResumeTiming();
        eng::GameObject& s = game.world->instantiate(*segment, {40, 0, 0}, 0);
        game.step(); // its set-up makes the stage; its bodies join the physics world
        state.PauseTiming();
        objects = game.world->objects().size();
        game.play();
        state.ResumeTiming();
        game.world->destroy(s);
        game.step();
    }
    state.counters["objects_live"] = static_cast<double>(objects);
}
BENCHMARK(BM_SegmentMadeAndFreed)->Unit(benchmark::kMicrosecond);

} // namespace

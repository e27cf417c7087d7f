// Frame cost of the real scenes, headless: the engine, physics, visibility and the game's
// components, with the bot playing. Run: build/driftwell_bench --benchmark_counters_tabular=true
#include "bench/perf/perf_game.h"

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

} // namespace

// Frame logic of the run scene with the bot playing, paced as the game runs: after each frame a
// sleep to the next 120 Hz tick, so that each frame starts on what the wait left of the caches.
// The same frames run back to back in the same process are the hot figure beside it.
#include "bench/perf/perf_game.h"
#include "bench/perf/rows.h"
#include "bench/perf/samples.h"

#include <chrono>
#include <thread>

namespace perf {

namespace {

constexpr int frames_measured = 1500; // 12.5 s paced
constexpr auto tick = std::chrono::nanoseconds(1'000'000'000 / 120);

Samples paced(PerfGame& game) {
    Samples s;
    Clock::time_point next = Clock::now() + tick;
    for (int i = 0; i < frames_measured; ++i, next += tick) {
        game.play();
        Clock::time_point t0 = Clock::now();
        game.step();
        s.add(micros_since(t0));
        std::this_thread::sleep_until(next);
    }
    return s;
}

Samples back_to_back(PerfGame& game) {
    Samples s;
    for (int i = 0; i < frames_measured; ++i) {
        game.play();
        Clock::time_point t0 = Clock::now();
        game.step();
        s.add(micros_since(t0));
    }
    return s;
}

} // namespace

int paced_logic_row() {
    // Two games of the same seed, so that both figures time the same stretch of play.
    PerfGame slept(1, 5), hot(1, 5);
    slept.warm_up();
    hot.warm_up();
    Samples a = paced(slept);
    Samples b = back_to_back(hot);
    print_row("logic-paced", a, b, "us");
    return 0;
}

} // namespace perf

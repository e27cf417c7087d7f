// How long the bot lives in normal mode: for each seed, the game time from the run's start to its
// first crash or exhaustion, up to a limit.
#include "bench/perf/perf_game.h"
#include "bench/perf/rows.h"
#include "core/player.h"

#include <cstdio>

namespace perf {

namespace {

constexpr int seeds = 10;
constexpr double limit = 90; // seconds of game time; the goal is 60

struct Life {
    double seconds = 0;
    const char* end = "alive";
};

Life live(uint64_t seed) {
    PerfGame game(1, seed);
    Life life;
    double started = -1;
    // The countdown and the first frames come before the run; a frame cap keeps a bot that
    // never starts from running for ever.
    const int frames = static_cast<int>((limit + 10) * 60);
    for (int i = 0; i < frames; ++i) {
        game.frame();
        dw::Player* player = dw::Player::instance_of(*game.world);
        if (!player || !player->ready_to_go) continue;
        double now = game.world->time().clock;
        if (started < 0) started = now;
        life.seconds = now - started;
        if (player->is_dead) {
            life.end = "ended";
            return life;
        }
        if (life.seconds >= limit) return life;
    }
    return life;
}

} // namespace

int survival_row() {
    for (uint64_t seed = 1; seed <= seeds; ++seed) {
        Life life = live(seed);
        std::printf("survival %llu %.2f %s\n", static_cast<unsigned long long>(seed), life.seconds,
                    life.end);
    }
    return 0;
}

} // namespace perf

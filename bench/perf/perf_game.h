#pragma once

#include "app/game.h"
#include "bot/autopilot.h"

#include <cstdint>

namespace perf {

// The game headless with the bot playing, as the benchmark rows drive it: the whole game as the
// program builds it, its stored state in memory, with a renderer that draws only when asked.
struct PerfGame {
    app::GameContent content;
    app::Game game;
    eng::World* world;
    eng::Renderer& renderer;
    eng::Log& log;
    bot::Autopilot bot;

    // `seed` seeds the game's random draws, as `--seed` does.
    explicit PerfGame(int scene, uint64_t seed = 1);
    // The bot's press or release, then one frame of the game.
    void frame();
    // The two halves of a frame, for rows that time the game without the bot's thinking.
    void play() { bot.apply(*world); }
    void step();
    // Frames until the run is under way: the countdown over and the slope moving.
    void warm_up(int frames = 600);
};

} // namespace perf

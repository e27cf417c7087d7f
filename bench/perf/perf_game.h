#pragma once

#include "app/game.h"
#include "platform/automation/autoplay.h"

namespace perf {

// The game headless with the bot tapping, as the benchmark rows drive it: the whole game as the
// program builds it, its stored state in memory, with a renderer that draws only when asked.
struct PerfGame {
    app::GameContent content;
    app::Game game;
    eng::World* world;
    eng::Renderer& renderer;
    eng::Log& log;
    eng::Autoplay bot{7};

    explicit PerfGame(int scene);
    void frame();
    // Frames until the run is under way: the countdown over and the slope moving.
    void warm_up(int frames = 600);
};

} // namespace perf

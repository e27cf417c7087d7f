#pragma once

#include "app/autopilot.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/headless_display.h"
#include "platform/render/renderer.h"
#include "platform/render/visibility.h"
#include "platform/ui/ui_system.h"

#include <memory>

namespace perf {

// The game headless with the bot playing, as the benchmark rows drive it: the engine, physics,
// visibility, the interface and a renderer that draws only when asked.
struct PerfGame {
    eng::Log log;
    eng::TypeRegistry types;
    eng::Assets assets;
    eng::SceneLibrary scenes;
    eng::PhysicsWorld physics;
    eng::Visibility visibility;
    eng::UiSystem ui;
    eng::HeadlessDisplay display{log};
    eng::Renderer renderer{display};
    std::unique_ptr<eng::World> world;
    app::Autopilot bot;

    // `seed` seeds the game's random draws, as `--seed` does.
    explicit PerfGame(int scene, uint64_t seed = 1);
    ~PerfGame();
    // The bot's press or release, then one frame of the game.
    void frame();
    // The two halves of a frame, for rows that time the game without the bot's thinking.
    void play() { bot.apply(*world); }
    void step();
    // Frames until the run is under way: the countdown over and the slope moving.
    void warm_up(int frames = 600);
};

} // namespace perf

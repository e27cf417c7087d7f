#pragma once

#include "platform/automation/autoplay.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/headless_display.h"
#include "platform/render/renderer.h"
#include "platform/render/visibility.h"
#include "platform/services/stand_in_services.h"
#include "platform/ui/ui_system.h"

#include <memory>

namespace perf {

// The game headless with the bot tapping, as the benchmark rows drive it: the engine, physics,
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
    std::unique_ptr<eng::StandInServices> stand_ins; // outlives the World
    std::unique_ptr<eng::World> world;
    eng::Autoplay bot{7};

    explicit PerfGame(int scene);
    ~PerfGame();
    void frame();
    // Frames until the run is under way: the countdown over and the slope moving.
    void warm_up(int frames = 600);
};

} // namespace perf

#pragma once

#include "platform/engine/assets.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/services/stand_in_services.h"

#include <string>

namespace test {

// The smallest engine a component test needs: register types, add scenes or templates as JSON,
// then `start()` makes the World and loads scene 0 on the first frame. The outside services are
// their stand-ins until a test provides its own.
struct WorldFixture {
    eng::TypeRegistry types;
    eng::Assets assets;
    eng::SceneLibrary scenes;
    std::unique_ptr<eng::StandInServices> stand_ins; // outlives the World
    std::unique_ptr<eng::World> world;

    eng::World& start(int scene = 0) {
        scenes.validate(types, assets);
        make_world();
        world->load_scene(scene);
        return *world;
    }
    // A World with no scene loaded, for tests that build objects by hand.
    eng::World& start_empty() {
        make_world();
        return *world;
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            world->frame(dt);
    }
    ~WorldFixture() { world.reset(); }

  private:
    void make_world() {
        world = std::make_unique<eng::World>(types, scenes, assets);
        world->log().set_echo(false);
        stand_ins = std::make_unique<eng::StandInServices>(*world);
    }
};

} // namespace test

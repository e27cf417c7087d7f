#pragma once

#include "platform/engine/assets.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

#include <string>

namespace test {

// The smallest engine a component test needs: register types, add scenes or templates as JSON,
// then `start()` makes the World and loads scene 0 on the first frame.
struct WorldFixture {
    eng::TypeRegistry types;
    eng::Assets assets;
    eng::SceneLibrary scenes;
    std::unique_ptr<eng::World> world;

    eng::World& start(int scene = 0) {
        scenes.validate(types, assets);
        world = std::make_unique<eng::World>(types, scenes, assets);
        world->log().set_echo(false);
        world->load_scene(scene);
        return *world;
    }
    // A World with no scene loaded, for tests that build objects by hand.
    eng::World& start_empty() {
        world = std::make_unique<eng::World>(types, scenes, assets);
        world->log().set_echo(false);
        return *world;
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            world->frame(dt);
    }
    ~WorldFixture() { world.reset(); }
};

} // namespace test

#pragma once

#include "tests/core/run_fixture.h"

#include <optional>

namespace test {

// A scene built in the test, over the real component types, with the game's preference store,
// so that components that read "CasualMode" or "Sound" see what the test stored.
struct HazardFixture : RunFixture {
    void add_template(const std::string& name, const char* json) {
        scenes.add_template(name, "templates/" + name + ".json", eng::Json::parse(json));
    }
    // Frames of 1/16 s by default: exact in binary, and under the engine's cap on a frame.
    // Loads the scene; no frame has run yet, so the first `frames(1)` runs the set-up.
    eng::World& load(const char* scene_json, float dt = 1.0f / 16) {
        scenes.add_scene("run.json", eng::Json::parse(scene_json));
        eng::World& w = start(0);
        dt_ = dt;
        return w;
    }
    void step(int n = 1) { frames(n, dt_); }
    eng::GameObject& object(const char* path) {
        eng::GameObject* o = world->find_any(path);
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        return *o;
    }
    template <class T> T& component(const char* path) { return *object(path).get_component<T>(); }
    int count_named(const std::string& name) const {
        int n = 0;
        for (eng::GameObject* o : world->objects())
            n += o->name() == name;
        return n;
    }

  private:
    float dt_ = 1.0f / 16;
};

} // namespace test

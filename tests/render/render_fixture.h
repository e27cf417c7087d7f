#pragma once

#include "platform/engine/game_object.h"
#include "platform/render/register_render.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world_fixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace render_test {

// Counts the calls a sprite's object gets from the visibility pass and from scene wiring.
class Counter : public eng::Component {
  public:
    int invisible = 0;
    int hits = 0;
    static void describe(eng::TypeBuilder<Counter>& t) { t.method("Hit", &Counter::Hit); }
    void on_became_invisible() override { ++invisible; }
    void Hit() { ++hits; }
};

// A world with the render types, a Counter, and SVG sprites written to a temporary folder:
// "red" (1 x 1 world units, solid red), "green" and "blue" likewise, and "halves" (2 x 1, its
// left half red and its right half green) to see mirroring.
struct RenderFixture : ::testing::Test {
    test::WorldFixture fx;
    test::TempDir temp{"render"};
    std::filesystem::path dir = temp.path();

    void SetUp() override {
        eng::register_render_types(fx.types);
        fx.types.add<Counter>("Counter");
        solid("red", "#ff0000");
        solid("green", "#00ff00");
        solid("blue", "#0000ff");
        svg("halves", 200, 100,
            R"(<rect x="0" y="0" width="100" height="100" fill="#ff0000"/>)"
            R"(<rect x="100" y="0" width="100" height="100" fill="#00ff00"/>)");
    }
    void TearDown() override { fx.world.reset(); }

    void svg(const std::string& name, int w, int h, const std::string& body) {
        auto file = dir / (name + ".svg");
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w
                            << "\" height=\"" << h << "\" viewBox=\"0 0 " << w << " " << h << "\">"
                            << body << "</svg>";
        fx.assets.add_sprite({name, file, float(w), float(h)});
    }
    void solid(const std::string& name, const char* fill) {
        svg(name, 100, 100,
            std::string("<rect width=\"100\" height=\"100\" fill=\"") + fill + "\"/>");
    }

    // Loads a scene from its objects and runs its first frame.
    eng::World& load(const std::vector<eng::Json>& objects) {
        eng::Json doc = eng::Json::object();
        doc["objects"] = eng::Json::array();
        for (const eng::Json& o : objects)
            doc["objects"].push_back(o);
        fx.scenes.add_scene("test.json", doc);
        fx.start();
        fx.frames(1);
        return *fx.world;
    }
    eng::GameObject& object(const std::string& name) {
        eng::GameObject* o = fx.world->find_any(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    template <class T> T& component(const std::string& name) {
        T* c = object(name).get_component<T>();
        if (!c) throw std::runtime_error("no such component on " + name);
        return *c;
    }

    static eng::Json main_camera(eng::Json position = {0, 0, -10}, float size = 5) {
        return {{"name", "Camera"},
                {"tag", "MainCamera"},
                {"position", position},
                {"components",
                 {{{"type", "Camera"},
                   {"fields", {{"orthographicSize", size}, {"backgroundColor", {0, 0, 1}}}}}}}};
    }
};

} // namespace render_test

#pragma once

#include "platform/engine/game_object.h"
#include "platform/ui/modal_layer.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "tests/support/world_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {

using eng::Json;
using Log = std::vector<std::string>;

// Records what reaches its object: the operations a scene wires to it, in order, and the raw
// pointer events every component of a pressed widget hears.
class Recorder : public eng::Component {
  public:
    Log calls;
    int downs = 0;
    int ups = 0;

    static void describe(eng::TypeBuilder<Recorder>& t) {
        t.method("Press", &Recorder::Press)
            .method("Release", &Recorder::Release)
            .method("Click", &Recorder::Click)
            .method("Down", &Recorder::Down)
            .method("Up", &Recorder::Up)
            .method("Back", &Recorder::Back);
    }
    void Press() { calls.push_back("Press"); }
    void Release() { calls.push_back("Release"); }
    void Click() { calls.push_back("Click"); }
    void Down() { calls.push_back("Down"); }
    void Up() { calls.push_back("Up"); }
    void Back() { calls.push_back("Back"); }
    void on_pointer_down() override { ++downs; }
    void on_pointer_up() override { ++ups; }
};

// Counts the frames in which a primary-pointer press is seen, as a component reading the input
// itself would (the energy cost of a tap).
class PressCounter : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<PressCounter>&) {}
    int presses = 0;
    int releases = 0;
    void update() override {
        presses += world().input().pointer_went_down();
        releases += world().input().pointer_went_up();
    }
};

// A call wired by the scene to the Recorder on `target`.
inline Json call(const std::string& target, const std::string& method) {
    return Json::array({{{"target", target}, {"component", "Recorder"}, {"method", method}}});
}

// A RectTransform anchored at one point of its parent (top left 0, 0) with pivot at its top left.
inline Json rect_at(float x, float y, float w, float h) {
    return {{"type", "RectTransform"},
            {"fields",
             {{"anchorMin", {0, 0}},
              {"anchorMax", {0, 0}},
              {"pivot", {0, 0}},
              {"anchoredPosition", {x, y}},
              {"sizeDelta", {w, h}}}}};
}

// A RectTransform over its whole parent.
inline Json stretched() {
    return {{"type", "RectTransform"},
            {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}};
}

inline Json object(const std::string& name, Json components, const std::string& parent = "",
                   bool active = true) {
    Json o = {{"name", name}, {"active", active}, {"components", std::move(components)}};
    if (!parent.empty()) o["parent"] = parent;
    return o;
}

inline Json recorder() {
    return {{"type", "Recorder"}};
}

// A button that reports its press, release and click to its own Recorder.
inline Json button(const std::string& path) {
    return {{"type", "Button"},
            {"fields",
             {{"onPress", call(path, "Press")},
              {"onRelease", call(path, "Release")},
              {"onClick", call(path, "Click")}}}};
}

// A tap surface that reports down and up to its own Recorder.
inline Json trigger(const std::string& path, bool keyboard_tap = false) {
    return {{"type", "EventTrigger"},
            {"fields",
             {{"onPointerDown", call(path, "Down")},
              {"onPointerUp", call(path, "Up")},
              {"keyboardTap", keyboard_tap}}}};
}

// A modal layer over the widgets whose answers each test sets; by default it takes nothing.
struct FakeModal : eng::ModalLayer {
    std::function<bool(eng::Vec2)> on_press;
    std::function<bool(eng::Vec2)> on_release;
    std::function<bool()> on_back;
    bool is_open = false;
    int enters = 0; // Enter, or the tap key, while open

    bool press(eng::Vec2 p) override { return on_press && on_press(p); }
    bool release(eng::Vec2 p) override { return on_release && on_release(p); }
    bool back() override { return on_back && on_back(); }
    bool open() const override { return is_open; }
    bool enter() override {
        ++enters;
        return true;
    }
    void draw(eng::UiDrawList&, const eng::Screen&) const override {}
};

// A world with the interface types, a scene built from the objects given, the UiSystem in its
// frames and a FakeModal as its modal layer. `load` runs the first frame, so the scene is in place
// when it returns.
struct UiFixture : ::testing::Test {
    test::WorldFixture fx;
    eng::UiSystem ui;
    FakeModal modal;

    void SetUp() override {
        eng::register_ui_types(fx.types);
        fx.types.add<Recorder>("Recorder");
        fx.types.add<PressCounter>("PressCounter");
    }

    eng::World& load(Json objects, eng::Screen screen = {}) {
        fx.scenes.add_scene("ui.json", {{"objects", std::move(objects)}});
        screen_ = screen;
        return restart();
    }
    // The same scene again in a new world, for a table of cases that each start afresh.
    eng::World& restart() {
        fx.world.reset();
        ui = eng::UiSystem{};
        modal = FakeModal{};
        eng::World& w = fx.start();
        w.services().provide<eng::ModalLayer>(&modal);
        w.screen() = screen_;
        w.add_subsystem(ui);
        fx.frames(1);
        return w;
    }
    eng::World& world() { return *fx.world; }
    eng::GameObject& get(const std::string& path) {
        eng::GameObject* o = world().find_any(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T> T& component(const std::string& path) {
        T* c = get(path).get_component<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    Recorder& rec(const std::string& path) { return component<Recorder>(path); }

    void press(eng::Vec2 p) {
        world().input().press(p);
        fx.frames(1);
    }
    void release(eng::Vec2 p) {
        world().input().move(p);
        world().input().release();
        fx.frames(1);
    }
    void key(eng::Key k) {
        world().input().key(k);
        fx.frames(1);
    }

  private:
    eng::Screen screen_;
};

} // namespace ui_test

#pragma once

#include "app/register_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/visibility.h"
#include "platform/ui/ui_system.h"
#include "tests/support/world_fixture.h"

namespace test {

// A cut-down run scene: the camera, the three controllers, the countdown overlay and the
// character with its sprite, on the real component types.
inline const char* small_run_scene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, -2, -10],
   "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"name": "GameController", "components": [{"type": "GameController"}]},
  {"name": "UIManager", "components": [{"type": "UIManager",
     "fields": {"starTxt": "Canvas/Stars", "pauseBtn": "Canvas/Pause", "gameOver": "Canvas/GameOver"}}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Hint", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Countdown", "parent": "Canvas", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "Text", "parent": "Canvas/Countdown",
   "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Get Ready!"}}]},
  {"name": "Pause", "parent": "Canvas", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "GameOver", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Stars", "parent": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "Boost", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "BoostButton", "parent": "Canvas", "components": [{"type": "RectTransform"},
     {"type": "SpeedBurstScript", "fields": {"requiredHoldTime": 0.5, "onLongClick": []}}]},
  {"name": "Player", "tag": "Player",
   "components": [{"type": "Player", "fields": {"thisTransform": "Player", "spriteTransform": "Player/Sprite",
     "speed": 5, "instructiontext": "Canvas/Hint", "StartCountDownLayer": "Canvas/Countdown",
     "StartCountDownTXT": "Canvas/Countdown/Text", "BoostText": "Canvas/Boost"}}]},
  {"name": "Sprite", "parent": "Player",
   "components": [{"type": "SpriteRenderer"}, {"type": "Animator", "enabled": false}]}
]})";

// The real component types and the subsystems a run needs: physics, visibility and the pointer.
struct RunFixture : WorldFixture {
    eng::PhysicsWorld physics;
    eng::Visibility visibility;
    eng::UiSystem ui;

    RunFixture() { app::register_all_types(types); }
    ~RunFixture() { world.reset(); }
    eng::World& start_run(const char* scene = small_run_scene) {
        scenes.add_scene("run.json", eng::Json::parse(scene));
        return start_scene(0);
    }
    eng::World& start_scene(int index) {
        eng::World& w = start(index);
        physics.install(w);
        w.add_subsystem(visibility);
        w.add_subsystem(ui);
        frames(1);
        return w;
    }
};

} // namespace test

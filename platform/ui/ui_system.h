#pragma once

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/subsystem.h"

#include <functional>

namespace eng {

class GameObject;

// Hands the pointer and the keys to the interface at the input step of each frame, one event
// after another in the order they came, each at its own position. A press reaches the topmost
// widget under it and only that one; its release goes back to the same widget, and makes a click
// on it when it ends over it. The tap key is a pointer press at the centre of the tap surface
// (the EventTrigger marked `keyboardTap`): it reaches whatever is topmost there, so a panel over
// the surface takes it as it would take the pointer. Escape runs the topmost screen's BackKey,
// and Enter clicks the topmost screen's default button.
//
// The program may set the modal hooks: an overlay (the alert dialog) that returns true has taken
// the event, and the widgets never see it.
class UiSystem : public Subsystem {
  public:
    std::function<bool(Vec2)> modal_press;
    std::function<bool(Vec2)> modal_release; // hears every release, also those it did not press
    std::function<bool()> modal_back;
    std::function<bool()> modal_open; // while true, the tap key presses nothing

    void on_input(World& world) override;
    void on_scene_unloaded(World& world) override;

  private:
    // The widget the press reached, if any.
    GameObject* press_at(World& world, Vec2 point);
    void release_at(World& world, GameObject* holder, Vec2 point);
    void handle_key(World& world, Key key);
    void press_tap_key(World& world);
    void release_tap_key(World& world);
    void back_key(World& world);
    void enter_key(World& world);

    // Either may be destroyed while held.
    Ref<GameObject> pointer_holder_;
    Ref<GameObject> key_holder_;
    bool tap_key_held_ = false; // the tap key is down, whether or not its widget still lives
    Vec2 tap_key_point_;
};

} // namespace eng

#pragma once

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/subsystem.h"
#include "platform/ui/press_hold.h"

namespace eng {

class GameObject;
class ModalLayer;

// Hands the pointer and the keys to the interface at the input step of each frame, one event
// after another in the order they came, each at its own position. A press reaches the topmost
// widget under it and only that one; its release goes back to the same widget, and makes a click
// on it when it ends over it. The tap key is a pointer press at the centre of the tap surface
// (the EventTrigger marked `keyboardTap`): it reaches whatever is topmost there, so a panel over
// the surface takes it as it would take the pointer. Escape runs the topmost screen's BackKey,
// and Enter clicks the topmost screen's default button.
//
// The World's modal layer (the overlays), when its services have one, hears each of these first;
// what it takes the widgets never see.
class UiSystem : public Subsystem {
  public:
    void on_input(World& world) override;
    void on_scene_unloaded(World& world) override;

  private:
    static ModalLayer* modal(World& world);
    // The widget the press reached, if any.
    GameObject* press_at(World& world, Vec2 point);
    void release_at(World& world, PressHold<Ref<GameObject>>& hold, Vec2 point);
    void press_pointer(World& world, Vec2 point);
    void handle_key(World& world, Key key);
    void press_tap_key(World& world);
    void release_tap_key(World& world);
    void back_key(World& world);
    void enter_key(World& world);

    // Either may be destroyed while held.
    PressHold<Ref<GameObject>> pointer_;
    PressHold<Ref<GameObject>> key_;
    bool tap_key_held_ = false; // the tap key is down, whether or not its widget still lives
    Vec2 tap_key_point_;
};

} // namespace eng

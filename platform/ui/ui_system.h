#pragma once

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/subsystem.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/press_hold.h"

#include <optional>

namespace eng {

class GameObject;
class ModalLayer;
class UiButton;

// Hands the pointer and the keys to the interface at the input step of each frame, one event
// after another in the order they came, each at its own position. A press reaches the topmost
// widget under it and only that one; its release goes back to the same widget, and makes a click
// on it when it ends over it. The tap key is a pointer press at the centre of the tap surface
// (the EventTrigger marked `keyboardTap`): it reaches whatever is topmost there, so a panel over
// the surface takes it as it would take the pointer. Escape runs the topmost screen's BackKey,
// and Enter clicks the topmost screen's default button. Next and Previous move a focus over the
// buttons, in the order they are drawn; while one has it, Enter and the tap key (where no tap
// surface listens) click it, and the focus is drawn as a ring (`focus_rect`).
//
// The World's modal layer (the overlays), when its services have one, hears each of these first;
// what it takes the widgets never see.
class UiSystem : public Subsystem {
  public:
    void on_input(World& world) override;
    void on_scene_unloaded(World& world) override;
    // Where the focus ring goes; none while no button holds the focus.
    std::optional<ScreenRect> focus_rect() const;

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
    void move_focus(World& world, int step);
    // The focused button, while it is still switched on and answers.
    UiButton* focused_button() const;
    static void click(GameObject& object);

    // Either may be destroyed while held.
    PressHold<Ref<GameObject>> pointer_;
    PressHold<Ref<GameObject>> key_;
    bool tap_key_held_ = false; // the tap key is down, whether or not its widget still lives
    Vec2 tap_key_point_;
    Ref<GameObject> focus_;
};

} // namespace eng

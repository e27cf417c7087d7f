#include "platform/ui/ui_system.h"

#include "platform/engine/game_object.h"
#include "platform/ui/pointer_dispatch.h"
#include "platform/ui/ui_back_key.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_trigger.h"
#include "platform/ui/ui_hit_test.h"
#include "platform/ui/ui_order.h"
#include "platform/ui/ui_rect.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

UiEventTrigger* keyboard_trigger(const World& world) {
    for (GameObject* o : ui_order(world))
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<UiEventTrigger*>(c.get());
                t && t->enabled() && t->keyboardTap)
                return t;
    return nullptr;
}

// The last switched-on component of type T, in the order the interface is drawn, that `wanted`
// accepts: the one of the topmost screen.
template <class T, class Wanted> T* topmost(const World& world, Wanted wanted) {
    T* last = nullptr;
    for (GameObject* o : ui_order(world))
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled() && wanted(*t)) last = t;
    return last;
}

Vec2 centre_of(const GameObject& object, const Screen& screen) {
    if (std::optional<ScreenRect> r = ui_screen_rect(object))
        return {r->x + r->w / 2, r->y + r->h / 2};
    return {screen.width / 2.0f, screen.height / 2.0f};
}

} // namespace

void UiSystem::on_input(World& world) {
    Input& in = world.input();
    bool down = in.pointer_went_down();
    bool up = in.pointer_went_up();
    // Both in one frame: still held means the old press ended before the new one began.
    if (down && up && in.pointer_held()) {
        release_pointer(world, in.pointer_position());
        press_pointer(world, in.press_position());
    } else {
        if (down) press_pointer(world, in.press_position());
        if (up) release_pointer(world, in.pointer_position());
    }

    // Keys after the pointer: the tap key records a press of its own in the input.
    bool tap = in.key_went_down(Key::Tap);
    bool tap_up = in.key_went_down(Key::TapRelease);
    if (tap_up && key_held_) {
        release_tap_key(world);
        tap_up = false;
    }
    if (tap) press_tap_key(world);
    if (tap_up) release_tap_key(world);
    if (in.key_went_down(Key::Back)) back_key(world);
    if (in.key_went_down(Key::Enter)) enter_key(world);
}

void UiSystem::on_scene_unloaded(World&) {
    pointer_holder_ = nullptr;
    key_holder_ = nullptr;
    key_held_ = false;
}

void UiSystem::press_pointer(World& world, Vec2 point) {
    pointer_holder_ = nullptr;
    if (modal_press && modal_press(point)) return;
    GameObject* hit = ui_hit(world, point);
    pointer_holder_ = hit;
    if (hit) send_pointer_down(*hit);
}

void UiSystem::release_pointer(World& world, Vec2 point) {
    bool modal_took = modal_release && modal_release(point);
    GameObject* holder = std::exchange(pointer_holder_, nullptr).get();
    if (!holder) return;
    // A click needs the release over the pressed widget with nothing come over it meanwhile.
    bool over = !modal_took && ui_hit(world, point) == holder;
    send_pointer_up(*holder, over);
}

void UiSystem::press_tap_key(World& world) {
    if (key_holder_) return; // key repeat of a held key
    key_held_ = false;
    if (modal_open && modal_open()) return;
    UiEventTrigger* trigger = keyboard_trigger(world);
    if (!trigger) return;
    GameObject& surface = trigger->game_object();
    // A tap by key is a tap like any other for whoever counts presses this frame.
    world.input().press(centre_of(surface, world.screen()));
    key_holder_ = &surface;
    key_held_ = true;
    send_pointer_down(surface);
}

void UiSystem::release_tap_key(World& world) {
    if (!std::exchange(key_held_, false)) return;
    GameObject* holder = std::exchange(key_holder_, nullptr).get();
    world.input().release();
    if (holder) send_pointer_up(*holder, true);
}

void UiSystem::back_key(World& world) {
    if (modal_back && modal_back()) return;
    if (auto* back = topmost<UiBackKey>(world, [](const UiBackKey&) { return true; }))
        back->onBack.invoke();
}

// A press and a release on the button, as a click by the pointer would give, without a pointer
// press of its own in the input: Enter is not a tap.
void UiSystem::enter_key(World& world) {
    if (modal_open && modal_open()) return;
    UiButton* button =
        topmost<UiButton>(world, [](const UiButton& b) { return b.isDefault && b.interactable; });
    if (!button) return;
    GameObject& object = button->game_object();
    send_pointer_down(object);
    send_pointer_up(object, true);
}

} // namespace eng

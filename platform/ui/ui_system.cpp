#include "platform/ui/ui_system.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/modal_layer.h"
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
    // By index and by value: the tap key adds its own press and release to the queue as it goes,
    // for whoever counts the presses of this frame, and those have been delivered already.
    size_t n = in.events().size();
    for (size_t i = 0; i < n; ++i) {
        InputEvent e = in.events()[i];
        switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            press_pointer(world, e.position);
            break;
        case InputEvent::Kind::PointerUp:
            release_at(world, pointer_, e.position);
            break;
        case InputEvent::Kind::Key:
            handle_key(world, e.key);
            break;
        }
    }
}

// A key held through the load stays held: its release still ends the press in the input.
void UiSystem::on_scene_unloaded(World&) {
    pointer_.clear();
    key_.clear();
    focus_ = {};
}

ModalLayer* UiSystem::modal(World& world) {
    return world.services().find<ModalLayer>();
}

GameObject* UiSystem::press_at(World& world, Vec2 point) {
    if (ModalLayer* layer = modal(world); layer && layer->press(point)) return nullptr;
    GameObject* hit = ui_hit(world, point);
    if (hit) send_pointer_down(*hit);
    return hit;
}

void UiSystem::press_pointer(World& world, Vec2 point) {
    pointer_.clear();
    if (GameObject* hit = press_at(world, point)) pointer_.press(Ref<GameObject>(hit));
}

void UiSystem::release_at(World& world, PressHold<Ref<GameObject>>& hold, Vec2 point) {
    ModalLayer* layer = modal(world);
    bool modal_took = layer && layer->release(point);
    // A click needs the release over the pressed widget with nothing come over it meanwhile.
    std::optional<Ref<GameObject>> under;
    if (!modal_took) under = Ref<GameObject>(ui_hit(world, point));
    PressHold<Ref<GameObject>>::Release r = hold.release(under);
    GameObject* holder = r.pressed ? r.pressed->get() : nullptr;
    if (holder) send_pointer_up(*holder, r.over);
}

void UiSystem::handle_key(World& world, Key key) {
    switch (key) {
    case Key::Tap:
        press_tap_key(world);
        break;
    case Key::TapRelease:
        release_tap_key(world);
        break;
    case Key::Back:
        back_key(world);
        break;
    case Key::Enter:
        enter_key(world);
        break;
    case Key::Next:
        move_focus(world, 1);
        break;
    case Key::Previous:
        move_focus(world, -1);
        break;
    }
}

void UiSystem::press_tap_key(World& world) {
    if (tap_key_held_) return; // key repeat of a held key
    // An open overlay blocks the key, as it blocks the pointer, without the key answering it.
    if (ModalLayer* layer = modal(world); layer && layer->open()) return;
    UiEventTrigger* trigger = keyboard_trigger(world);
    if (!trigger) {
        if (UiButton* focused = focused_button()) click(focused->game_object());
        return;
    }
    tap_key_held_ = true;
    tap_key_point_ = centre_of(trigger->game_object(), world.screen());
    world.input().press(tap_key_point_);
    key_.clear();
    if (GameObject* hit = press_at(world, tap_key_point_)) key_.press(Ref<GameObject>(hit));
}

void UiSystem::release_tap_key(World& world) {
    if (!std::exchange(tap_key_held_, false)) return;
    world.input().release();
    release_at(world, key_, tap_key_point_);
}

void UiSystem::back_key(World& world) {
    if (ModalLayer* layer = modal(world); layer && layer->back()) return;
    if (auto* back = topmost<UiBackKey>(world, [](const UiBackKey&) { return true; }))
        back->onBack.invoke();
}

// A press and a release on the button, as a click by the pointer would give, without a pointer
// press of its own in the input: Enter is not a tap.
void UiSystem::enter_key(World& world) {
    if (ModalLayer* layer = modal(world); layer && layer->open()) {
        layer->enter();
        return;
    }
    UiButton* button = focused_button();
    if (!button)
        button = topmost<UiButton>(world,
                                   [](const UiButton& b) { return b.isDefault && b.interactable; });
    if (button) click(button->game_object());
}

void UiSystem::click(GameObject& object) {
    send_pointer_down(object);
    send_pointer_up(object, true);
}

UiButton* UiSystem::focused_button() const {
    GameObject* o = focus_.get();
    if (!o || !o->active_in_hierarchy()) return nullptr;
    UiButton* b = o->get_component<UiButton>();
    return b && b->enabled() && b->interactable ? b : nullptr;
}

// The buttons that answer, in the order they are drawn; the focus steps along them and wraps.
void UiSystem::move_focus(World& world, int step) {
    if (ModalLayer* layer = modal(world); layer && layer->open()) {
        layer->step(step);
        return;
    }
    std::vector<GameObject*> buttons;
    for (GameObject* o : ui_order(world))
        if (const UiButton* b = o->get_component<UiButton>();
            b && b->enabled() && b->interactable && o->get_component<UiRect>())
            buttons.push_back(o);
    if (buttons.empty()) {
        focus_ = {};
        return;
    }
    auto at = std::find(buttons.begin(), buttons.end(), focused_button() ? focus_.get() : nullptr);
    long n = static_cast<long>(buttons.size());
    long i = at == buttons.end() ? (step > 0 ? -1 : 0) : at - buttons.begin();
    focus_ = Ref<GameObject>(buttons[static_cast<size_t>(((i + step) % n + n) % n)]);
}

std::optional<ScreenRect> UiSystem::focus_rect() const {
    UiButton* b = focused_button();
    if (!b) return std::nullopt;
    return ui_screen_rect(b->game_object());
}

} // namespace eng

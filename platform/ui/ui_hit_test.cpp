#include "platform/ui/ui_hit_test.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_trigger.h"
#include "platform/ui/ui_rect.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

template <class T> bool has_enabled(const GameObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<const T*>(c.get()) && c->enabled()) return true;
    return false;
}

// In the interface's order: switched on, and neither it nor any object above it destroyed.
bool shown(const GameObject& object) {
    if (!object.active_in_hierarchy()) return false;
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->destroyed()) return false;
    return true;
}

// Where the object comes in the interface's order, drawn depth first: its root's place among
// the roots, then each object's place among its parent's children, from the root down.
std::vector<std::uint64_t> place_of(const GameObject& object) {
    std::vector<std::uint64_t> place;
    const GameObject* o = &object;
    for (; o->parent(); o = o->parent()) {
        const auto& siblings = o->parent()->children();
        place.push_back(static_cast<std::uint64_t>(std::find(siblings.begin(), siblings.end(), o) -
                                                   siblings.begin()));
    }
    place.push_back(o->scene_order());
    std::reverse(place.begin(), place.end());
    return place;
}

// An object is drawn after those before it in the order, and after the objects above it.
bool drawn_after(const GameObject& a, const GameObject& b) {
    return place_of(b) < place_of(a);
}

} // namespace

bool takes_pointer(const GameObject& object) {
    const UiRect* rect = object.get_component<UiRect>();
    if (!rect) return false;
    return rect->raycastTarget || has_enabled<UiButton>(object) ||
           has_enabled<UiEventTrigger>(object);
}

GameObject* ui_hit(const World& world, Vec2 point) {
    // Only objects with a rectangle can be hit: of those under the point, the last drawn is on
    // top. An object's first rectangle is the one that counts.
    GameObject* top = nullptr;
    for (UiRect* rect : world.components_of<UiRect>()) {
        GameObject& o = rect->game_object();
        if (!shown(o) || !rect->screen_rect().contains(point)) continue;
        if (o.get_component<UiRect>() != rect || !takes_pointer(o)) continue;
        if (!top || drawn_after(o, *top)) top = &o;
    }
    return top;
}

} // namespace eng

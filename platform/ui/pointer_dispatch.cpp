/*
 * Delivers a press and its release to the components of one object, working from a list of
 * pointers taken beforehand. Whether a component may hear is asked again before each call, since
 * an earlier handler can switch it or the object off.
 */
#include "platform/ui/pointer_dispatch.h"

#include "platform/engine/game_object.h"
#include "platform/ui/ui_button.h"

#include <vector>

namespace eng {

namespace {

// Taken before any handler runs: a handler may add components to the object.
std::vector<Component*> listeners(const GameObject& object) {
    std::vector<Component*> out;
    for (const auto& c : object.components())
        out.push_back(c.get());
    return out;
}

bool hears(const GameObject& object, const Component& c) {
    return object.active_in_hierarchy() && !object.destroyed() && c.enabled();
}

} // namespace

void send_pointer_down(GameObject& object) {
    for (Component* c : listeners(object))
        if (hears(object, *c)) c->on_pointer_down();
}

void send_pointer_up(GameObject& object, bool over) {
    std::vector<Component*> all = listeners(object);
    for (Component* c : all)
        if (hears(object, *c)) c->on_pointer_up();
    // Clicks come in a second pass, after the pointer-up handlers have run, and a button added by
    // one of those is not in the list.
    if (!over) return;
    for (Component* c : all)
        if (auto* button = dynamic_cast<UiButton*>(c); button && hears(object, *c)) button->click();
}

} // namespace eng

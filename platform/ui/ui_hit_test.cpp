#include "platform/ui/ui_hit_test.h"

#include "platform/engine/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_trigger.h"
#include "platform/ui/ui_order.h"
#include "platform/ui/ui_rect.h"

namespace eng {

namespace {

template <class T> bool has_enabled(const GameObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<const T*>(c.get()) && c->enabled()) return true;
    return false;
}

} // namespace

bool takes_pointer(const GameObject& object) {
    const UiRect* rect = object.get_component<UiRect>();
    if (!rect) return false;
    return rect->raycastTarget || has_enabled<UiButton>(object) ||
           has_enabled<UiEventTrigger>(object);
}

GameObject* ui_hit(const World& world, Vec2 point) {
    std::vector<GameObject*> order = ui_order(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!takes_pointer(**it)) continue;
        if ((*it)->get_component<UiRect>()->screen_rect().contains(point)) return *it;
    }
    return nullptr;
}

} // namespace eng

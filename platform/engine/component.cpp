/*
 * Passes a component's requests on to its object and world: switching goes to World::send_enabled,
 * routines and timed calls to the world's scheduler. Most of it needs the component to be attached
 * to an object; only set_enabled and is_active_and_enabled allow for none.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace eng {

Transform& Component::transform() const {
    return game_object_->transform();
}

World& Component::world() const {
    return game_object_->world();
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    // The flag changes before the world is told, so whatever that call runs already sees the new
    // state.
    enabled_ = on;
    if (game_object_) game_object_->world().send_enabled(*this, on);
}

bool Component::is_active_and_enabled() const {
    return enabled_ && game_object_ && game_object_->active_in_hierarchy();
}

void Component::start_routine(Routine routine) {
    // A switched-off object runs no routines; the routine is dropped unstarted.
    if (!game_object_->active_in_hierarchy() || game_object_->destroyed()) return;
    world().scheduler().start(*this, std::move(routine));
}

void Component::invoke(std::string_view method, float delay) {
    const Method* m = type_->method(method);
    // Timed calls carry no argument, so only methods of arity 0 qualify.
    if (!m || m->arity != 0) {
        world().log().error(type_->name + " has no operation '" + std::string(method) +
                            "' to call later");
        return;
    }
    world().scheduler().call_later(*this, *m, delay, -1.0f);
}

void Component::invoke_repeating(std::string_view method, float delay, float interval) {
    const Method* m = type_->method(method);
    if (!m || m->arity != 0) {
        world().log().error(type_->name + " has no operation '" + std::string(method) +
                            "' to call repeatedly");
        return;
    }
    // The clamp turns an interval of -2 into 0, keeping it apart from the -1 that invoke passes
    // for a single call.
    world().scheduler().call_later(*this, *m, delay, std::max(interval, 0.0f));
}

} // namespace eng

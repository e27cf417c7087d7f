/*
 * Finds the slot table and id behind a reference; a Transform or Component goes through its game
 * object, so all three share that object's lifetime check.
 */
#include "platform/engine/ref.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace eng::ref_detail {

Owner owner_of(const GameObject& object) {
    return {&object.world().slots(), object.id()};
}

Owner owner_of(const Transform& transform) {
    return owner_of(transform.game_object());
}

Owner owner_of(const Component& component) {
    return owner_of(component.game_object());
}

} // namespace eng::ref_detail

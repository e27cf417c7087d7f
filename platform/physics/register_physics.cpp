/*
 * Adds the collider component to the type registry under its own type name.
 */
#include "platform/physics/register_physics.h"

#include "platform/engine/type_builder.h"
#include "platform/physics/collider.h"

namespace eng {

void register_physics_types(TypeRegistry& types) {
    types.add<Collider>(Collider::type_name);
}

} // namespace eng

#pragma once

#include "platform/engine/type_registry.h"

namespace eng {

// Registers the physics component types: "BoxCollider2D".
void register_physics_types(TypeRegistry& types);

} // namespace eng

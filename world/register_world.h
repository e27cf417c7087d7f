#pragma once

#include "platform/engine/type_registry.h"

namespace dw {

// The world's component types: slope segments and stages, shield bubbles, the chasers and
// the snowballs.
void register_world_types(eng::TypeRegistry& types);

} // namespace dw

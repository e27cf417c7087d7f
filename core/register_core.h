#pragma once

#include "platform/engine/type_registry.h"

namespace dw {

// The run core's component types.
void register_core_types(eng::TypeRegistry& types);

} // namespace dw

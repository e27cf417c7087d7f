#pragma once

#include "platform/engine/type_registry.h"

namespace dw {

// The screens' component types.
void register_screens_types(eng::TypeRegistry& types);

} // namespace dw

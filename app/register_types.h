#pragma once

#include "platform/engine/type_registry.h"

namespace app {

// Every component type of the platform, the game and the demonstration scenes, registered once.
void register_all_types(eng::TypeRegistry& types);

} // namespace app

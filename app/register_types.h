#pragma once

#include "platform/engine/type_registry.h"

#include <string>
#include <vector>

namespace app {

// Every component type of the platform, the game and the demonstration scenes, registered once.
void register_all_types(eng::TypeRegistry& types);

// The scenes' sorting layers, back to front.
const std::vector<std::string>& sorting_layers();

} // namespace app

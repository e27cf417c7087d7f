#include "app/register_types.h"

#include "app/demo_components.h"
#include "platform/physics/register_physics.h"

namespace app {

void register_all_types(eng::TypeRegistry& types) {
    eng::register_physics_types(types);
    demo::register_demo_types(types);
}

} // namespace app

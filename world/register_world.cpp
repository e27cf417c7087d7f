#include "world/register_world.h"

#include "platform/engine/type_builder.h"
#include "world/platform_destoyer.h"
#include "world/platform_generator.h"
#include "world/stage.h"
#include "world/stage_generator.h"
#include "world/visible_obj.h"

namespace dw {

void register_world_types(eng::TypeRegistry& types) {
    types.add<PlatformGenerator>("PlatformGenerator");
    types.add<PlatformDestoyer>("PlatformDestoyer");
    types.add<stagegenerator>("stagegenerator");
    types.add<Stage>("Stage");
    types.add<VisibleObj>("VisibleObj");
}

} // namespace dw

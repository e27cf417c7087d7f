#include "world/register_world.h"

#include "world/bubble_shield_timer.h"
#include "world/drop_shadow.h"
#include "world/explosion_script.h"
#include "world/game_start_counter.h"
#include "world/platform_destoyer.h"
#include "world/platform_generator.h"
#include "world/stage.h"
#include "world/stage_generator.h"
#include "world/visible_obj.h"
#include "world/wrap_screen.h"

namespace dw {

void register_world_types(eng::TypeRegistry& types) {
    types.add<PlatformGenerator>("PlatformGenerator");
    types.add<PlatformDestoyer>("PlatformDestoyer");
    types.add<stagegenerator>("stagegenerator");
    types.add<Stage>("Stage");
    types.add<VisibleObj>("VisibleObj");
    types.add<WrapScreen>("WrapScreen");
    types.add<DropShadow>("DropShadow");
    types.add<ExplosionScript>("ExplosionScript");
    types.add<GameStartCounter>("GameStartCounter");
    types.add<BubbleShieldTimer>("BubbleShieldTimer");
}

} // namespace dw

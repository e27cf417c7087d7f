/*
 * Ties each component class to the name it is registered under, in one call per class. Some of
 * these classes look for one another on the same object or on one they touch: the shield bubble
 * tells the truck, the yeti and objects with a lifetime apart by their components, and the bullet
 * dropper sets the target on a shot's flight component.
 */
#include "world/register_world.h"

#include "platform/engine/type_builder.h"
#include "world/auto_object_spawner.h"
#include "world/bubble_ctrl.h"
#include "world/bubble_generator.h"
#include "world/bubble_shield_timer.h"
#include "world/bullet_dropper.h"
#include "world/drift.h"
#include "world/drone_follow.h"
#include "world/drop_shadow.h"
#include "world/enemy_truck.h"
#include "world/explosion_script.h"
#include "world/follow_view.h"
#include "world/game_start_counter.h"
#include "world/leap_ahead.h"
#include "world/lifetime.h"
#include "world/platform_destoyer.h"
#include "world/platform_generator.h"
#include "world/shield_bubble.h"
#include "world/shot_flight.h"
#include "world/stage.h"
#include "world/stage_generator.h"
#include "world/visible_obj.h"
#include "world/wrap_screen.h"
#include "world/yeti.h"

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
    // Has no fields or behaviour, yet stays registered for the scenes that carry it.
    types.add<GameStartCounter>("GameStartCounter");
    types.add<BubbleShieldTimer>("BubbleShieldTimer");
    types.add<BubbleGenerator>("BubbleGenerator");
    // The registered name differs from the class name here, so the string must not be changed to
    // match the class without changing the data that uses it.
    types.add<BubbleControl>("BubbleCTRL");
    types.add<DroneFollow>("DroneFollow");
    types.add<Yeti>("Yeti");
    types.add<AutoObjectSpawner>("AutoObjectSpawner");
    types.add<BulletDropper>("BulletDropper");
    types.add<EnemyTruck>("EnemyTruck");
    types.add<Drift>("Drift");
    types.add<Lifetime>("Lifetime");
    types.add<ShotFlight>("ShotFlight");
    types.add<LeapAhead>("LeapAhead");
    types.add<FollowView>("FollowView");
    types.add<ShieldBubble>("ShieldBubble");
}

} // namespace dw

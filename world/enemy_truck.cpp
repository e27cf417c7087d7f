/*
 * Chases the character in a straight line at a fixed speed, with a cap on how far uphill it may
 * fall behind. The chase works in the plane; the truck's own depth is put back on each move.
 */
#include "world/enemy_truck.h"

#include "core/player.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void EnemyTruck::describe(eng::TypeBuilder<EnemyTruck>& t) {
    t.field("speed", &EnemyTruck::speed)
        .field("maxLag", &EnemyTruck::max_lag)
        .field("player", &EnemyTruck::player)
        .optional("found at start: the world's Player");
}

void EnemyTruck::start() {
    player = Player::instance_of(world());
}

void EnemyTruck::update() {
    if (!player || !player->ready_to_go || player->is_dead) return;
    eng::Vec3 target = player->transform().position();
    eng::Vec3 at = transform().position();
    eng::Vec3 next =
        eng::move_toward({at.x, at.y, 0}, {target.x, target.y, 0}, speed * world().time().delta);
    // Uphill is greater y: with the character at 10 and a lag of 6, a truck at 20 is pulled to 16.
    next.y = std::min(next.y, target.y + max_lag);
    transform().set_position({next.x, next.y, at.z});
}

void EnemyTruck::drop_back() {
    if (!player) return;
    eng::Vec3 at = transform().position();
    transform().set_position({at.x, player->transform().position().y + max_lag, at.z});
}

} // namespace dw

#include "world/bullet_dropper.h"

#include "core/constants.h"
#include "core/player.h"
#include "core/read_pref.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "world/shot_flight.h"

namespace dw {

void BulletDropper::describe(eng::TypeBuilder<BulletDropper>& t) {
    t.field("bullet", &BulletDropper::bullet)
        .field("dropInterval", &BulletDropper::drop_interval)
        .field("lead", &BulletDropper::lead)
        .field("sinceDrop", &BulletDropper::since_drop)
        .field("dropSound", &BulletDropper::drop_sound)
        .field("player", &BulletDropper::player)
        .optional("found at start: the world's Player");
}

void BulletDropper::start() {
    player = Player::instance_of(world());
}

void BulletDropper::update() {
    // Nothing is dropped on a character that waits for its run or lies crashed.
    if (!player || !player->ready_to_go || player->is_dead || !bullet) return;
    since_drop += world().time().delta;
    if (since_drop < drop_interval) return;
    since_drop = 0;
    eng::Vec3 at = transform().position();
    eng::GameObject& shot = world().instantiate(*bullet, {at.x, at.y, 0}, 0);
    eng::Transform& character = player->transform();
    eng::Vec3 ahead =
        character.position() + character.right() * (lead * static_cast<float>(player->direction));
    if (auto* flight = shot.get_component<ShotFlight>()) flight->target = {ahead.x, ahead.y, 0};
    // The sound may be destroyed before the dropper, which goes on dropping in silence.
    if (drop_sound && read_pref(world(), stored::Sound) == 1) drop_sound->play();
}

} // namespace dw

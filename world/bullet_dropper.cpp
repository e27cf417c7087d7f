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
        .field("dropInterval", &BulletDropper::dropInterval)
        .field("lead", &BulletDropper::lead)
        .field("sinceDrop", &BulletDropper::sinceDrop)
        .field("dropSound", &BulletDropper::dropSound)
        .field("player", &BulletDropper::player)
        .optional("found at start: the world's Player");
}

void BulletDropper::start() {
    player = Player::Instance(world());
}

void BulletDropper::update() {
    // Nothing is dropped on a character that waits for its run or lies crashed.
    if (!player || !player->readyToGo || player->isDead || !bullet) return;
    sinceDrop += world().time().delta;
    if (sinceDrop < dropInterval) return;
    sinceDrop = 0;
    eng::Vec3 at = transform().position();
    eng::GameObject& shot = world().instantiate(*bullet, {at.x, at.y, 0}, 0);
    eng::Transform& character = player->transform();
    eng::Vec3 ahead =
        character.position() + character.right() * (lead * static_cast<float>(player->direction));
    if (auto* flight = shot.get_component<ShotFlight>()) flight->target = {ahead.x, ahead.y, 0};
    if (dropSound && read_pref(world(), stored::Sound) == 1) dropSound->play();
}

} // namespace dw

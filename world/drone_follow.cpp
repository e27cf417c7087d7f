/*
 * Steers the drone with the shared keep-distance step and matches its hum to the stored sound
 * setting on each frame. The character is looked up once at start; without one the drone stays
 * where it is, but the hum is still updated.
 */
#include "world/drone_follow.h"

#include "core/constants.h"
#include "core/read_pref.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "world/keep_distance.h"

namespace dw {

void DroneFollow::describe(eng::TypeBuilder<DroneFollow>& t) {
    t.field("speed", &DroneFollow::speed)
        .field("stoppingDistance", &DroneFollow::stopping_distance)
        .field("retreatDistance", &DroneFollow::retreat_distance)
        .field("droneAudio", &DroneFollow::drone_audio)
        .field("player", &DroneFollow::player)
        .optional("found at start: the world's Player");
}

void DroneFollow::start() {
    eng::Ref<eng::GameObject> character = world().find_with_tag("Player");
    player = character ? &character->transform() : nullptr;
    // The setting is read here once, so switching casual mode on later does not remove the drone
    // through this routine.
    if (read_pref(world(), stored::CasualMode) == 1) start_routine(casual_mode_drone_off());
}

void DroneFollow::update() {
    // With a stopping distance of 5 and a retreat distance of 3, a drone 6 away closes in, one 4
    // away holds still and one 2 away backs off.
    if (player)
        transform().set_position(keep_distance_step(transform().position(), player->position(),
                                                    {speed, stopping_distance, retreat_distance},
                                                    world().time().delta));
    // The hum may be destroyed before the drone, which goes on following in silence.
    if (drone_audio) drone_audio->set_mute(read_pref(world(), stored::Sound) <= 0);
}

eng::Routine DroneFollow::casual_mode_drone_off() {
    co_await wait(0.0f);
    world().destroy(game_object());
}

} // namespace dw

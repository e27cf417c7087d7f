#include "world/bubble_generator.h"

#include "core/read_pref.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "world/keep_distance.h"

namespace dw {

void BubbleGenerator::describe(eng::TypeBuilder<BubbleGenerator>& t) {
    t.field("speed", &BubbleGenerator::speed)
        .field("stoppingDistance", &BubbleGenerator::stopping_distance)
        .field("retreatDistance", &BubbleGenerator::retreat_distance)
        .field("timeBtwShots", &BubbleGenerator::time_between_shots)
        .field("StartTimeBtwShots", &BubbleGenerator::start_time_between_shots)
        .field("projectile", &BubbleGenerator::projectile)
        .field("player", &BubbleGenerator::player)
        .optional("found at start: the world's Player")
        .method("restart", &BubbleGenerator::restart);
}

void BubbleGenerator::restart() {
    eng::Ref<eng::GameObject> character = world().find_with_tag("Player");
    player = character ? &character->transform() : nullptr;
    time_between_shots = start_time_between_shots;
}

// Casual mode can be switched off before the run starts: the generator stays, dropping nothing
// while casual mode is on, so such a run has its bubbles as any other.
bool BubbleGenerator::casual_mode() const {
    return read_pref(world(), stored::CasualMode) == 1;
}

void BubbleGenerator::update() {
    if (player)
        transform().set_position(keep_distance_step(transform().position(), player->position(),
                                                    {speed, stopping_distance, retreat_distance},
                                                    world().time().delta));
    // The frame that drops subtracts nothing, so drops come one frame after each whole interval.
    if (time_between_shots <= 0) {
        if (projectile && !casual_mode())
            world().instantiate(*projectile, transform().position(), 0);
        time_between_shots = start_time_between_shots;
    } else {
        time_between_shots -= world().time().delta;
    }
}

} // namespace dw

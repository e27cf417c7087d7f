/*
 * Turns a long press into one speed burst request: the pointer handlers set and clear a flag, and
 * update adds up frame time while it is set.
 */
#include "core/speed_burst_script.h"

#include "core/player.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void SpeedBurstScript::describe(eng::TypeBuilder<SpeedBurstScript>& t) {
    t.field("pointerDown", &SpeedBurstScript::pointer_down)
        .field("pointerDownTimer", &SpeedBurstScript::pointer_down_timer)
        .field("player", &SpeedBurstScript::player)
        .optional("found at start: the world's Player")
        .field("requiredHoldTime", &SpeedBurstScript::required_hold_time)
        .field("onLongClick", &SpeedBurstScript::on_long_click);
}

// Clearing the time as well keeps short taps from adding up to a hold.
void SpeedBurstScript::on_pointer_up() {
    pointer_down = false;
    pointer_down_timer = 0;
}

void SpeedBurstScript::start() {
    player = Player::instance_of(world());
}

void SpeedBurstScript::update() {
    if (!pointer_down) return;
    pointer_down_timer += world().time().delta;
    // With frames of 0.1 s and the default 0.35, the fourth frame passes at about 0.4.
    if (pointer_down_timer < required_hold_time) return;
    if (on_long_click.assigned && player) player->speed_burst_btn();
    // A hold fires once: the button must be released and pressed again.
    pointer_down = false;
    pointer_down_timer = 0;
}

} // namespace dw

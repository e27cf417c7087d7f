#include "core/speed_burst_script.h"

#include "core/player.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void SpeedBurstScript::describe(eng::TypeBuilder<SpeedBurstScript>& t) {
    t.field("pointerDown", &SpeedBurstScript::pointerDown)
        .field("pointerDownTimer", &SpeedBurstScript::pointerDownTimer)
        .field("player", &SpeedBurstScript::player)
        .optional("found at start: the world's Player")
        .field("requiredHoldTime", &SpeedBurstScript::requiredHoldTime)
        .field("onLongClick", &SpeedBurstScript::onLongClick);
}

void SpeedBurstScript::on_pointer_up() {
    pointerDown = false;
    pointerDownTimer = 0;
}

void SpeedBurstScript::start() {
    player = Player::Instance(world());
}

void SpeedBurstScript::update() {
    if (!pointerDown) return;
    pointerDownTimer += world().time().delta;
    if (pointerDownTimer < requiredHoldTime) return;
    if (onLongClick.assigned && player) player->SpeedBurstBtn();
    // A hold fires once: the button must be released and pressed again.
    pointerDown = false;
    pointerDownTimer = 0;
}

} // namespace dw

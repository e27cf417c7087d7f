/*
 * Each update colours the button's face by the player's count of bursts, then times how long the
 * hint has been active and hides it when hint_seconds have passed.
 */
#include "screens/boost_button_look.h"

#include "core/player.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_image.h"

namespace dw {

void BoostButtonLook::describe(eng::TypeBuilder<BoostButtonLook>& t) {
    t.field("face", &BoostButtonLook::face)
        .field("readyColor", &BoostButtonLook::ready_color)
        .field("waitingColor", &BoostButtonLook::waiting_color)
        .field("hint", &BoostButtonLook::hint)
        .field("hintSeconds", &BoostButtonLook::hint_seconds);
}

void BoostButtonLook::update() {
    Player* player = Player::instance_of(world());
    // Without a player the button takes the waiting colour.
    bool ready = player && player->bursts_available >= 1;
    face->color = ready ? ready_color : waiting_color;
    if (!hint->active_self()) {
        // Reset while the hint is off, so its next showing is timed from 0.
        hint_shown_for_ = 0;
        return;
    }
    hint_shown_for_ += world().time().delta;
    if (hint_shown_for_ >= hint_seconds) hint->set_active(false);
}

} // namespace dw

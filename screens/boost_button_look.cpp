#include "screens/boost_button_look.h"

#include "core/player.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_image.h"

namespace dw {

void BoostButtonLook::describe(eng::TypeBuilder<BoostButtonLook>& t) {
    t.field("face", &BoostButtonLook::face)
        .field("readyColor", &BoostButtonLook::readyColor)
        .field("waitingColor", &BoostButtonLook::waitingColor)
        .field("hint", &BoostButtonLook::hint)
        .field("hintSeconds", &BoostButtonLook::hintSeconds);
}

void BoostButtonLook::update() {
    Player* player = Player::Instance(world());
    bool ready = player && player->boostON >= 1;
    if (face) face->color = ready ? readyColor : waitingColor;
    if (!hint || !hint->active_self()) {
        hint_shown_for_ = 0;
        return;
    }
    hint_shown_for_ += world().time().delta;
    if (hint_shown_for_ >= hintSeconds) hint->set_active(false);
}

} // namespace dw

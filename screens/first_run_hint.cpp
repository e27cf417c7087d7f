#include "screens/first_run_hint.h"

#include "core/player.h"
#include "core/read_pref.h"
#include "platform/engine/type_builder.h"

namespace dw {

namespace {

void set_shown(eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->set_active(shown);
}

} // namespace

void FirstRunHint::describe(eng::TypeBuilder<FirstRunHint>& t) {
    t.field("hint", &FirstRunHint::hint).field("card", &FirstRunHint::card);
}

void FirstRunHint::start() {
    showing_ = read_pref(world(), stored::FirstRunHintSeen) == 0;
    set_shown(hint, showing_);
    set_shown(card, !showing_);
}

void FirstRunHint::update() {
    if (!showing_) return;
    const Player* player = Player::instance_of(world());
    // The first tap starts the countdown: the hint has done its work.
    if (!player || !(player->new_game_starting || player->ready_to_go)) return;
    showing_ = false;
    write_pref(world(), stored::FirstRunHintSeen, 1);
    set_shown(hint, false);
    set_shown(card, true);
}

void HowToPlayButton::describe(eng::TypeBuilder<HowToPlayButton>& t) {
    t.method("Show", &HowToPlayButton::show_how_to_play);
}

void HowToPlayButton::show_how_to_play() {
    write_pref(world(), stored::FirstRunHintSeen, 0);
    world().load_scene(1);
}

} // namespace dw

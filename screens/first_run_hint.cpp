/*
 * Picks the hint or the card from a stored flag at the start, and swaps them once the player's run
 * is starting or ready. The button clears that flag and loads scene 1.
 */
#include "screens/first_run_hint.h"

#include "core/player.h"
#include "core/read_pref.h"
#include "platform/engine/type_builder.h"

namespace dw {

void FirstRunHint::describe(eng::TypeBuilder<FirstRunHint>& t) {
    t.field("hint", &FirstRunHint::hint).field("card", &FirstRunHint::card);
}

void FirstRunHint::start() {
    showing_ = read_pref(world(), stored::FirstRunHintSeen) == 0;
    hint->set_active(showing_);
    card->set_active(!showing_);
}

void FirstRunHint::update() {
    if (!showing_) return;
    // With no player yet the hint stays up and the check repeats on the next update.
    const Player* player = Player::instance_of(world());
    // The first tap starts the countdown: the hint has done its work.
    if (!player || !(player->new_game_starting || player->ready_to_go)) return;
    // Later updates now return at once, so the flag is written once per showing.
    showing_ = false;
    write_pref(world(), stored::FirstRunHintSeen, 1);
    hint->set_active(false);
    card->set_active(true);
}

void HowToPlayButton::describe(eng::TypeBuilder<HowToPlayButton>& t) {
    t.method("Show", &HowToPlayButton::show_how_to_play);
}

void HowToPlayButton::show_how_to_play() {
    write_pref(world(), stored::FirstRunHintSeen, 0);
    world().load_scene(1);
}

} // namespace dw

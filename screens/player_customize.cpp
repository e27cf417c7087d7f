/*
 * Dresses the character through four independent components that work alike, one per part. A swap
 * gets the following index from the dress helper and writes it to that part's own preference;
 * update picks the matching picture from that preference. The store is the only link between a
 * press and what is seen, since a swap never touches the renderer.
 */
#include "screens/player_customize.h"

#include "core/read_pref.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "screens/dress_choice.h"

namespace dw {

void PlayerCustomizeHat::describe(eng::TypeBuilder<PlayerCustomizeHat>& t) {
    // These names are text, so renaming a member in C++ leaves its registered name as it was.
    t.field("partHat", &PlayerCustomizeHat::partHat)
        .field("optionsHats", &PlayerCustomizeHat::optionsHats)
        .field("index", &PlayerCustomizeHat::index)
        .method("SwapHat", &PlayerCustomizeHat::SwapHat);
}

void PlayerCustomizeHat::update() {
    // The preference, not index, selects the picture: index starts again from the scene's value at
    // a load, and showing it would hide the choice the player had stored.
    auto picture = dress::chosen_picture(optionsHats, read_pref(world(), stored::PlayerHat));
    // Without a picture for the stored value, or without a linked part, the sprite already there
    // stays.
    if (picture && partHat) partHat->sprite = *picture;
}

void PlayerCustomizeHat::SwapHat() {
    // The step starts from index, not from the stored choice: with index 0 after a load and 3
    // stored, the first press goes on from 0 and overwrites the 3.
    index = dress::next_index(index, optionsHats.size());
    write_pref(world(), stored::PlayerHat, index);
}

void PlayerCustomizeGoggles::describe(eng::TypeBuilder<PlayerCustomizeGoggles>& t) {
    t.field("partGoggles", &PlayerCustomizeGoggles::partGoggles)
        .field("optionsGoggles", &PlayerCustomizeGoggles::optionsGoggles)
        .field("index", &PlayerCustomizeGoggles::index)
        .method("SwapGoggles", &PlayerCustomizeGoggles::SwapGoggles);
}

void PlayerCustomizeGoggles::update() {
    auto picture = dress::chosen_picture(optionsGoggles, read_pref(world(), stored::PlayerGoggles));
    if (picture && partGoggles) partGoggles->sprite = *picture;
}

void PlayerCustomizeGoggles::SwapGoggles() {
    index = dress::next_index(index, optionsGoggles.size());
    write_pref(world(), stored::PlayerGoggles, index);
}

void PlayerCustomizeHead::describe(eng::TypeBuilder<PlayerCustomizeHead>& t) {
    t.field("partHead", &PlayerCustomizeHead::partHead)
        .field("optionsHead", &PlayerCustomizeHead::optionsHead)
        .field("index", &PlayerCustomizeHead::index)
        .method("SwapHead", &PlayerCustomizeHead::SwapHead);
}

void PlayerCustomizeHead::update() {
    auto picture = dress::chosen_picture(optionsHead, read_pref(world(), stored::PlayerHead));
    if (picture && partHead) partHead->sprite = *picture;
}

void PlayerCustomizeHead::SwapHead() {
    index = dress::next_index(index, optionsHead.size());
    write_pref(world(), stored::PlayerHead, index);
}

void PlayerCustomizeScarf::describe(eng::TypeBuilder<PlayerCustomizeScarf>& t) {
    t.field("partScarf", &PlayerCustomizeScarf::partScarf)
        .field("optionsScarf", &PlayerCustomizeScarf::optionsScarf)
        .field("index", &PlayerCustomizeScarf::index)
        .method("SwapScarf", &PlayerCustomizeScarf::SwapScarf);
}

void PlayerCustomizeScarf::update() {
    auto picture = dress::chosen_picture(optionsScarf, read_pref(world(), stored::PlayerScarf));
    if (picture && partScarf) partScarf->sprite = *picture;
}

void PlayerCustomizeScarf::SwapScarf() {
    index = dress::next_index(index, optionsScarf.size());
    write_pref(world(), stored::PlayerScarf, index);
}

} // namespace dw

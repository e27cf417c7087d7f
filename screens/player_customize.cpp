#include "screens/player_customize.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "screens/dress_choice.h"

namespace dw {

namespace {
constexpr const char* hat_key = "PlayerHat";
constexpr const char* goggles_key = "PlayerGoggles";
constexpr const char* head_key = "PlayerHead";
constexpr const char* scarf_key = "PlayerScarf";
} // namespace

void PlayerCustomizeHat::describe(eng::TypeBuilder<PlayerCustomizeHat>& t) {
    t.field("partHat", &PlayerCustomizeHat::partHat)
        .field("optionsHats", &PlayerCustomizeHat::optionsHats)
        .field("index", &PlayerCustomizeHat::index)
        .method("SwapHat", &PlayerCustomizeHat::SwapHat);
}

void PlayerCustomizeHat::update() {
    auto picture = dress::chosen_picture(optionsHats, dress::stored_choice(world(), hat_key));
    if (picture && partHat) partHat->sprite = *picture;
}

void PlayerCustomizeHat::SwapHat() {
    index = dress::next_index(index, optionsHats.size());
    dress::store_choice(world(), hat_key, index);
}

void PlayerCustomizeGoggles::describe(eng::TypeBuilder<PlayerCustomizeGoggles>& t) {
    t.field("partGoggles", &PlayerCustomizeGoggles::partGoggles)
        .field("optionsGoggles", &PlayerCustomizeGoggles::optionsGoggles)
        .field("index", &PlayerCustomizeGoggles::index)
        .method("SwapGoggles", &PlayerCustomizeGoggles::SwapGoggles);
}

void PlayerCustomizeGoggles::update() {
    auto picture =
        dress::chosen_picture(optionsGoggles, dress::stored_choice(world(), goggles_key));
    if (picture && partGoggles) partGoggles->sprite = *picture;
}

void PlayerCustomizeGoggles::SwapGoggles() {
    index = dress::next_index(index, optionsGoggles.size());
    dress::store_choice(world(), goggles_key, index);
}

void PlayerCustomizeHead::describe(eng::TypeBuilder<PlayerCustomizeHead>& t) {
    t.field("partHead", &PlayerCustomizeHead::partHead)
        .field("optionsHead", &PlayerCustomizeHead::optionsHead)
        .field("index", &PlayerCustomizeHead::index)
        .method("SwapHead", &PlayerCustomizeHead::SwapHead);
}

void PlayerCustomizeHead::update() {
    auto picture = dress::chosen_picture(optionsHead, dress::stored_choice(world(), head_key));
    if (picture && partHead) partHead->sprite = *picture;
}

void PlayerCustomizeHead::SwapHead() {
    index = dress::next_index(index, optionsHead.size());
    dress::store_choice(world(), head_key, index);
}

void PlayerCustomizeScarf::describe(eng::TypeBuilder<PlayerCustomizeScarf>& t) {
    t.field("partScarf", &PlayerCustomizeScarf::partScarf)
        .field("optionsScarf", &PlayerCustomizeScarf::optionsScarf)
        .field("index", &PlayerCustomizeScarf::index)
        .method("SwapScarf", &PlayerCustomizeScarf::SwapScarf);
}

void PlayerCustomizeScarf::update() {
    auto picture = dress::chosen_picture(optionsScarf, dress::stored_choice(world(), scarf_key));
    if (picture && partScarf) partScarf->sprite = *picture;
}

void PlayerCustomizeScarf::SwapScarf() {
    index = dress::next_index(index, optionsScarf.size());
    dress::store_choice(world(), scarf_key, index);
}

} // namespace dw

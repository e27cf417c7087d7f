/*
 * One template body serves all four parts, with Part supplying the registered names and the stored
 * key. swap_item() only stores the choice, and update() reads it back and sets the sprite, so the
 * stored value is the link between button and picture.
 */
#include "screens/player_customize.h"

#include "core/read_pref.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "screens/dress_choice.h"

namespace dw {

template <const DressPart& Part>
void PlayerCustomize<Part>::describe(eng::TypeBuilder<PlayerCustomize>& t) {
    t.field(Part.part_field, &PlayerCustomize::part)
        .field(Part.options_field, &PlayerCustomize::options)
        .field("index", &PlayerCustomize::index)
        .method(Part.swap_method, &PlayerCustomize::swap_item);
}

template <const DressPart& Part> void PlayerCustomize<Part>::update() {
    auto picture = dress::chosen_picture(options, read_pref(world(), Part.key));
    if (picture && part) part->sprite = *picture;
}

template <const DressPart& Part> void PlayerCustomize<Part>::swap_item() {
    index = dress::next_after_stored(read_pref(world(), Part.key), options.size());
    write_pref(world(), Part.key, index);
}

// The member bodies are visible only in this file, so each part needs its instantiation here to
// match the header's extern template.
template class PlayerCustomize<dress::hat>;
template class PlayerCustomize<dress::goggles>;
template class PlayerCustomize<dress::head>;
template class PlayerCustomize<dress::scarf>;

} // namespace dw

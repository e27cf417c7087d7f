/*
 * Builds a child object at start that carries a second sprite renderer, filled from the owner's.
 * As a child it moves along with the owner, and only its offset is refreshed afterwards.
 */
#include "world/drop_shadow.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"

namespace dw {

void DropShadow::describe(eng::TypeBuilder<DropShadow>& t) {
    t.field("Offset", &DropShadow::shadow_offset)
        .field("Material", &DropShadow::material_name)
        .field("_shadow", &DropShadow::_shadow)
        .optional("made at start under the object");
}

void DropShadow::start() {
    _shadow = &world().create_object("Shadow", &game_object());
    _shadow->transform().set_local_position(shadow_offset);
    _shadow->transform().set_local_rotation(0);
    auto* renderer = _shadow->add_component<eng::SpriteRenderer>();
    renderer->material = material_name;
    // An owner without a sprite renderer still gets the child, but with no picture copied to it.
    if (auto* owner = game_object().get_component<eng::SpriteRenderer>()) {
        renderer->sprite = owner->sprite;
        renderer->size = owner->size;
        renderer->flipX = owner->flipX;
        renderer->flipY = owner->flipY;
        renderer->sortingLayerName = owner->sortingLayerName;
        // In the owner's own layer, an owner at order 5 has its shadow at 4.
        renderer->sortingOrder = owner->sortingOrder - 1;
    }
}

void DropShadow::update() {
    // Set again each frame, so a change to `shadow_offset` shows while running.
    if (_shadow) _shadow->transform().set_local_position(shadow_offset);
}

} // namespace dw

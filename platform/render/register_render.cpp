/*
 * Adds four component types to the type registry, each under a fixed string name. They all come
 * from one function, so a single call covers them.
 */
#include "platform/render/register_render.h"

#include "platform/engine/type_builder.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"

namespace eng {

void register_render_types(TypeRegistry& types) {
    types.add<SpriteRenderer>("SpriteRenderer");
    types.add<SortingGroup>("SortingGroup");
    types.add<Animator>("Animator");
    types.add<Camera>("Camera");
}

} // namespace eng

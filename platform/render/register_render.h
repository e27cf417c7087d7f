#pragma once

namespace eng {

class TypeRegistry;

// SpriteRenderer, SortingGroup, Animator and Camera.
void register_render_types(TypeRegistry& types);

} // namespace eng

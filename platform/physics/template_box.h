#pragma once

#include "platform/engine/math.h"

#include <optional>

namespace eng {

struct SceneData;

// The size of the box shape on a template's root object, as the file gives it (before scale),
// read without making a copy; empty when the root carries no box.
std::optional<Vec2> template_box_size(const SceneData& tmpl);

} // namespace eng

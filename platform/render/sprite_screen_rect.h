#pragma once

#include "platform/render/ui_draw_list.h"

#include <optional>

namespace eng {

class GameObject;

// Where the object's sprite (its own, else the first switched-on one below it) lies on the logical
// screen under the main camera; none without a sprite or a main camera.
std::optional<ScreenRect> sprite_screen_rect(const GameObject& object);

} // namespace eng

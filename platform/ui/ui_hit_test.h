#pragma once

#include "platform/engine/math.h"

namespace eng {

class GameObject;
class World;

// The object takes presses: its UiRect is a raycast target, or it carries a switched-on Button or
// EventTrigger.
bool takes_pointer(const GameObject& object);

// The topmost switched-on object that takes presses and whose rectangle holds the point, if any.
GameObject* ui_hit(const World& world, Vec2 point);

} // namespace eng

#pragma once

#include <vector>

namespace eng {

class GameObject;
class World;

// Every switched-on object, back to front as the interface is drawn: roots in scene order, each
// followed by its children in order, depth first. The last one under a point is the topmost.
std::vector<GameObject*> ui_order(const World& world);

} // namespace eng

#pragma once

#include <vector>

namespace eng {

class SortingLayers;
class SpriteRenderer;
class World;

// Every switched-on sprite renderer with a sprite, back to front: by sorting layer, then order,
// a sorting group standing in for all the sprites under it, then scene order.
std::vector<SpriteRenderer*> draw_order(const World& world, const SortingLayers& layers);

} // namespace eng

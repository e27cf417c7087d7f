#pragma once

#include "platform/render/ui_draw_list.h"

namespace eng {

class World;

// Appends what the interface shows this frame, back to front: for every switched-on object with a
// UiRect, its Image (a picture, or a panel when it has none), its Slider (background, then fill)
// and its Text, in that order. A held Button tints its object's Image. The World's modal layer
// (the overlays), when there is one, comes last, over everything.
void collect_ui(const World& world, UiDrawList& list);

} // namespace eng

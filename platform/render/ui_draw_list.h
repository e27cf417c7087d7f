#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace eng {

struct Sprite;

// A rectangle on the screen in logical pixels (540 x 960 by default), from the top left.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

enum class TextAlign { Left, Center, Right };

// One thing the user interface asks the renderer to draw over the world, in order, back to front.
struct UiDraw {
    enum class Kind { Panel, Image, Text };
    Kind kind = Kind::Panel;
    ScreenRect rect;
    Color color;               // fill of a panel, tint of an image, colour of a text
    float corner_radius = 0;   // panel
    const Sprite* sprite = nullptr; // image
    bool preserve_aspect = true;    // image
    std::string text;          // text: UTF-8, may hold line feeds
    float font_size = 32;      // text, in logical pixels
    TextAlign align = TextAlign::Center;
};

struct UiDrawList {
    std::vector<UiDraw> items;
    void clear() { items.clear(); }
};

} // namespace eng

/*
 * Turns panels, texts, buttons and the focus ring into UiDraw items appended to the caller's list.
 * Buttons and rings are built from the panel and text helpers, and callers append from back to
 * front: backdrop, panel, then contents.
 */
#include "platform/ui/overlays/overlay_look.h"

#include "platform/ui/overlays/text_layout.h"

#include <algorithm>

namespace eng {

void draw_backdrop(UiDrawList& list, const Screen& screen) {
    // Radius 0 keeps the corners square, so the dimming reaches the screen's corners.
    draw_panel(list, {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)},
               look::backdrop, 0);
}

void draw_panel(UiDrawList& list, const ScreenRect& rect, Color color, float radius) {
    UiDraw item;
    item.kind = UiDraw::Kind::Panel;
    item.rect = rect;
    item.color = color;
    item.corner_radius = radius;
    list.items.push_back(std::move(item));
}

void draw_text(UiDrawList& list, const ScreenRect& rect, std::string text, float font_size,
               Color color, TextAlign align) {
    UiDraw item;
    item.kind = UiDraw::Kind::Text;
    item.rect = rect;
    item.color = color;
    item.text = std::move(text);
    item.font_size = font_size;
    item.align = align;
    list.items.push_back(std::move(item));
}

void draw_button(UiDrawList& list, const ScreenRect& rect, const std::string& label,
                 ButtonStyle style, bool pressed) {
    bool primary = style == ButtonStyle::Primary;
    Color fill = primary ? (pressed ? look::primary_pressed : look::primary)
                         : (pressed ? look::secondary_pressed : look::secondary);
    draw_panel(list, rect, fill, look::button_radius);
    float font = 22;
    std::string text = to_capitals(label);
    // A long label shrinks rather than spilling out of its button.
    float room = rect.w - 2 * look::gap;
    // The size is chosen so that the glyphs fill the room, but never goes below 12, so a very long
    // label can still be wider than the button.
    if (text_width(text, font) > room)
        font = std::max(12.0f, room / (glyph_width_factor * static_cast<float>(glyph_count(text))));
    draw_text(list, rect, std::move(text), font, primary ? look::on_primary : look::title_text);
}

// The ring the game's own screens put round a focused button, in four bars.
void draw_focus_ring(UiDrawList& list, const ScreenRect& r) {
    constexpr float gap = 4, thick = 4;
    constexpr Color ring{1.0f, 0.82f, 0.3f, 1.0f};
    // The ring lies outside the button: for one at (100, 50) sized 200 by 64 it starts at (92, 42)
    // and measures 216 by 80, leaving 4 px clear all round.
    float x0 = r.x - gap - thick, y0 = r.y - gap - thick;
    float w = r.w + 2 * (gap + thick), h = r.h + 2 * (gap + thick);
    draw_panel(list, {x0, y0, w, thick}, ring, 0);
    draw_panel(list, {x0, y0 + h - thick, w, thick}, ring, 0);
    // The side bars run between the top and bottom ones, 80 - 8 = 72 high in that example, so the
    // corners aren't drawn twice.
    draw_panel(list, {x0, y0 + thick, thick, h - 2 * thick}, ring, 0);
    draw_panel(list, {x0 + w - thick, y0 + thick, thick, h - 2 * thick}, ring, 0);
}

} // namespace eng

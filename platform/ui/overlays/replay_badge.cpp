/*
 * Places the LEAVE button by the screen's height and draws it with the REPLAY badge to its right.
 * Drawing takes the button's rectangle from replay_leave_button, so code that tests presses
 * against that function matches the picture.
 */
#include "platform/ui/overlays/replay_badge.h"

#include <string>
#include <utility>

namespace eng {

namespace {

void add_pill(UiDrawList& list, ScreenRect rect, Color color, std::string text, float font_size) {
    UiDraw panel;
    panel.rect = rect;
    panel.color = color;
    panel.corner_radius = rect.h / 2;
    list.items.push_back(panel);
    UiDraw label;
    label.kind = UiDraw::Kind::Text;
    label.rect = rect;
    label.color = {1, 1, 1, 1};
    label.text = std::move(text);
    label.font_size = font_size;
    list.items.push_back(label);
}

} // namespace

ScreenRect replay_leave_button(const Screen& screen) {
    return {20, static_cast<float>(screen.height) - 76, 132, 56};
}

void draw_replay_badge(UiDrawList& list, const Screen& screen) {
    ScreenRect leave = replay_leave_button(screen);
    // Eight pixels shorter and four lower, so both pills share a centre line.
    ScreenRect badge = {leave.x + leave.w + 16, leave.y + 4, 132, leave.h - 8};
    add_pill(list, leave, {0.95f, 0.35f, 0.25f, 1}, "LEAVE", 24);
    add_pill(list, badge, {0.11f, 0.16f, 0.2f, 0.78f}, "REPLAY", 24);
}

} // namespace eng

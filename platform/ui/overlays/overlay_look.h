#pragma once

#include "platform/engine/input.h"
#include "platform/render/ui_draw_list.h"

#include <string>

namespace eng {

// The shared look of the overlays: rounded panels on a dimmed backdrop, one bold face, touch
// targets no smaller than 48 px.
namespace look {

constexpr Color backdrop{0.04f, 0.07f, 0.12f, 0.55f};
constexpr Color panel{0.97f, 0.98f, 1.0f, 1.0f};
constexpr Color title_text{0.12f, 0.19f, 0.29f, 1.0f};
constexpr Color body_text{0.24f, 0.30f, 0.39f, 1.0f};
constexpr Color primary{0.16f, 0.47f, 0.85f, 1.0f};
constexpr Color primary_pressed{0.11f, 0.36f, 0.68f, 1.0f};
constexpr Color secondary{0.86f, 0.90f, 0.95f, 1.0f};
constexpr Color secondary_pressed{0.74f, 0.80f, 0.88f, 1.0f};
constexpr Color on_primary{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color toast_panel{0.10f, 0.14f, 0.20f, 0.92f};
constexpr Color toast_text{1.0f, 1.0f, 1.0f, 1.0f};

constexpr float panel_radius = 24;
constexpr float button_radius = 16;
constexpr float button_height = 64; // above the 48 px minimum, for thumbs
constexpr float padding = 28;
constexpr float gap = 12;
constexpr float margin = 32; // between a panel and the screen's edge

} // namespace look

enum class ButtonStyle { Primary, Secondary };

void draw_backdrop(UiDrawList& list, const Screen& screen);
void draw_panel(UiDrawList& list, const ScreenRect& rect, Color color, float radius);
void draw_text(UiDrawList& list, const ScreenRect& rect, std::string text, float font_size,
               Color color, TextAlign align = TextAlign::Center);
// A button's label is drawn in capitals.
void draw_button(UiDrawList& list, const ScreenRect& rect, const std::string& label,
                 ButtonStyle style, bool pressed);
// The ring round the button the focus keys are on.
void draw_focus_ring(UiDrawList& list, const ScreenRect& rect);

} // namespace eng

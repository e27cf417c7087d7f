#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_registry.h"
#include "platform/render/ui_draw_list.h"

#include <optional>

namespace eng {

// Where a widget sits on the screen, anchored to its parent's rectangle so that it fits any
// window: the rectangle spans the anchors (fractions of the parent, (0, 0) top left, (1, 1) bottom
// right), enlarged by `sizeDelta`, and placed so that its `pivot` lies `anchoredPosition` pixels
// from the point of the anchors at that same pivot fraction. The parent rectangle is that of the
// nearest ancestor with a UiRect, else the whole screen.
class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    // Presses stop here even without a button or trigger on the object (a panel that blocks
    // the surface beneath it).
    bool raycastTarget = false;

    static void describe(TypeBuilder<UiRect>& t);

    ScreenRect screen_rect() const;
};

// The rectangle of `rect` inside `parent`.
ScreenRect layout_rect(const ScreenRect& parent, const UiRect& rect);

// The screen rectangle of the object's UiRect, if it has one.
std::optional<ScreenRect> ui_screen_rect(const GameObject& object);

} // namespace eng

/*
 * Turns anchors, pivot and offsets into a rectangle in screen pixels. `screen_rect` asks
 * `parent_rect` for the enclosing rectangle, which recurses up through the ancestors until it
 * reaches the screen, and `layout_rect` then places each rectangle inside the one above. Nothing
 * is cached, so a call sees the fields as they are now.
 */
#include "platform/ui/ui_rect.h"

#include "platform/engine/game_object.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace eng {

void UiRect::describe(TypeBuilder<UiRect>& t) {
    t.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("sizeDelta", &UiRect::sizeDelta)
        .field("raycastTarget", &UiRect::raycastTarget);
}

ScreenRect layout_rect(const ScreenRect& parent, const UiRect& rect) {
    float left = parent.x + rect.anchorMin.x * parent.w;
    float right = parent.x + rect.anchorMax.x * parent.w;
    float top = parent.y + rect.anchorMin.y * parent.h;
    float bottom = parent.y + rect.anchorMax.y * parent.h;
    // When both anchors are the same point the span is zero and `sizeDelta` alone is the size.
    float w = right - left + rect.sizeDelta.x;
    float h = bottom - top + rect.sizeDelta.y;
    // The pivot sits at anchoredPosition from the anchors' own point at the pivot fraction.
    float pivot_x = left + rect.pivot.x * (right - left) + rect.anchoredPosition.x;
    float pivot_y = top + rect.pivot.y * (bottom - top) + rect.anchoredPosition.y;
    // In a parent 800 wide at x 0, the default fields give left = right = 400, w = 100 and pivot_x
    // = 400, so x = 400 - 0.5 * 100 = 350.
    return {pivot_x - rect.pivot.x * w, pivot_y - rect.pivot.y * h, w, h};
}

namespace {

ScreenRect parent_rect(const GameObject& object) {
    for (GameObject* p = object.parent(); p; p = p->parent())
        if (const UiRect* r = p->get_component<UiRect>()) return layout_rect(parent_rect(*p), *r);
    const Screen& s = object.world().screen();
    return {0, 0, float(s.width), float(s.height)};
}

} // namespace

ScreenRect UiRect::screen_rect() const {
    return layout_rect(parent_rect(game_object()), *this);
}

std::optional<ScreenRect> ui_screen_rect(const GameObject& object) {
    const UiRect* r = object.get_component<UiRect>();
    if (!r) return std::nullopt;
    return r->screen_rect();
}

} // namespace eng

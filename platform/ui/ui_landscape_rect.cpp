/*
 * Swaps the object's UiRect between two placements as the screen turns, copying the chosen one
 * over the rectangle's fields.
 */
#include "platform/ui/ui_landscape_rect.h"

#include "platform/engine/game_object.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_rect.h"

namespace eng {

void UiLandscapeRect::describe(TypeBuilder<UiLandscapeRect>& t) {
    t.field("anchorMin", &UiLandscapeRect::anchorMin)
        .field("anchorMax", &UiLandscapeRect::anchorMax)
        .field("pivot", &UiLandscapeRect::pivot)
        .field("anchoredPosition", &UiLandscapeRect::anchoredPosition)
        .field("sizeDelta", &UiLandscapeRect::sizeDelta);
}

void UiLandscapeRect::awake() {
    // The tall values must be saved before apply can overwrite them. With no UiRect at this point,
    // apply does nothing from then on.
    if (const UiRect* r = game_object().get_component<UiRect>()) {
        tall_ = {r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta};
        have_tall_ = true;
    }
    apply();
}

void UiLandscapeRect::on_enable() {
    apply();
}

void UiLandscapeRect::update() {
    apply();
}

void UiLandscapeRect::apply() {
    // Every frame asks, and only a turn of the screen changes the answer.
    const Screen& s = world().screen();
    // A square screen counts as tall.
    int wide = s.width > s.height ? 1 : 0;
    if (wide == applied_ || !have_tall_) return;
    UiRect* r = game_object().get_component<UiRect>();
    if (!r) return;
    // Set only once a rectangle is found, so a missing one is looked for again next time. Between
    // turns, other code's changes to the UiRect stay.
    applied_ = wide;
    Placement p =
        wide ? Placement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta} : tall_;
    r->anchorMin = p.anchor_min;
    r->anchorMax = p.anchor_max;
    r->pivot = p.pivot;
    r->anchoredPosition = p.position;
    r->sizeDelta = p.size;
}

} // namespace eng

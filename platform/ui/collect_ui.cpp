/*
 * Turns the World's widgets into a flat list of draw items, where a later item covers an earlier
 * one. collect_ui walks the objects in the order ui_order gives, takes each one's screen rectangle
 * once and hands it to the helpers, which turn one component each into at most two items. The list
 * is appended to, not cleared, so what it already holds ends up underneath.
 */
#include "platform/ui/collect_ui.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/modal_layer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_order.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace eng {

namespace {

// Gives null both for a missing component and for a disabled one, so callers need a single test.
template <class T> const T* enabled_component(const GameObject& object) {
    const T* c = object.get_component<T>();
    return c && c->enabled() ? c : nullptr;
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

UiDraw panel(ScreenRect rect, Color color, float corner_radius) {
    UiDraw d;
    d.kind = UiDraw::Kind::Panel;
    d.rect = rect;
    d.color = color;
    d.corner_radius = corner_radius;
    return d;
}

void add_image(const UiImage& image, const GameObject& object, ScreenRect rect, UiDrawList& list) {
    Color color = image.color;
    if (const UiButton* button = enabled_component<UiButton>(object))
        color = times(color, button->tint());
    // Without a sprite the tinted colour becomes a plain panel, which alone uses the corner
    // radius.
    if (!image.sprite) {
        list.items.push_back(panel(rect, color, image.cornerRadius));
        return;
    }
    UiDraw d;
    d.kind = UiDraw::Kind::Image;
    d.rect = rect;
    d.color = color;
    d.sprite = image.sprite;
    d.preserve_aspect = image.preserveAspect;
    list.items.push_back(d);
}

void add_slider(const UiSlider& slider, ScreenRect rect, UiDrawList& list) {
    list.items.push_back(panel(rect, slider.backgroundColor, slider.cornerRadius));
    float filled = slider.fraction();
    // An empty slider shows its background alone; a fill of no width would still be an item with
    // rounded corners.
    if (filled <= 0) return;
    ScreenRect fill = rect;
    fill.w = rect.w * filled;
    list.items.push_back(panel(fill, slider.fillColor, slider.cornerRadius));
}

void add_text(const UiText& text, ScreenRect rect, UiDrawList& list) {
    if (text.text.empty()) return;
    UiDraw d;
    d.kind = UiDraw::Kind::Text;
    d.rect = rect;
    d.color = text.color;
    d.text = text.text;
    d.font_size = text.fontSize;
    d.align = text.alignment;
    list.items.push_back(d);
}

// A ring around the focused button, in four bars: a panel over it would hide its picture.
void add_focus_ring(ScreenRect r, UiDrawList& list) {
    constexpr float gap = 4, thick = 4;
    constexpr Color ring{1.0f, 0.82f, 0.3f, 1.0f};
    // The ring lies outside the button. For one at 50, 50 of 100 by 40 the outer edge starts at
    // 42, 42 and measures 116 by 56, leaving 4 units clear on each side.
    float x0 = r.x - gap - thick, y0 = r.y - gap - thick;
    float w = r.w + 2 * (gap + thick), h = r.h + 2 * (gap + thick);
    list.items.push_back(panel({x0, y0, w, thick}, ring, 0));
    list.items.push_back(panel({x0, y0 + h - thick, w, thick}, ring, 0));
    // The side bars run between the top and bottom ones, so no corner is drawn twice: in that
    // example from y 46, 48 high.
    list.items.push_back(panel({x0, y0 + thick, thick, h - 2 * thick}, ring, 0));
    list.items.push_back(panel({x0 + w - thick, y0 + thick, thick, h - 2 * thick}, ring, 0));
}

} // namespace

void collect_ui(const World& world, UiDrawList& list) {
    for (GameObject* o : ui_order(world)) {
        const UiRect* r = o->get_component<UiRect>();
        if (!r) continue;
        ScreenRect rect = r->screen_rect();
        if (const UiImage* image = enabled_component<UiImage>(*o))
            add_image(*image, *o, rect, list);
        if (const UiSlider* slider = enabled_component<UiSlider>(*o))
            add_slider(*slider, rect, list);
        if (const UiText* text = enabled_component<UiText>(*o)) add_text(*text, rect, list);
    }
    // The ring waits until all widgets are in, so none covers it, but goes before the modal layer,
    // which must hide it.
    if (const UiSystem* ui = world.services().find<UiSystem>())
        if (std::optional<ScreenRect> focused = ui->focus_rect()) add_focus_ring(*focused, list);
    if (const ModalLayer* layer = world.services().find<ModalLayer>())
        layer->draw(list, world.screen());
}

} // namespace eng

/*
 * Flattens what a screen shows into named rectangles and reports layout faults as readable
 * sentences. One collector walks the world's widgets, the other asks the modal layer to draw and
 * reads the resulting list; either result can then be judged against a screen size, the text
 * metrics and the pairs declared to overlap. The order of the boxes carries meaning, because a box
 * covering the whole screen cuts off those before it from those after. No state is kept between
 * calls.
 */
#include "tests/ui/layout_audit.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/modal_layer.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_order.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_text.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace test {

namespace {

// Rounding of the layout may leave a pixel's sliver; anything beyond reads as a fault.
constexpr float slack = 1.0f;

// Null stands both for a missing component and for a switched-off one, so callers need a single
// test.
template <class T> const T* enabled(const eng::GameObject& o) {
    const T* c = o.get_component<T>();
    return c && c->enabled() ? c : nullptr;
}

bool shows_something(const eng::GameObject& o) {
    // An almost transparent picture does not settle the matter: a slider or a text on the same
    // object can still make it count.
    if (const eng::UiImage* image = enabled<eng::UiImage>(o); image && image->color.a > 0.01f)
        return true;
    if (enabled<eng::UiSlider>(o)) return true;
    const eng::UiText* text = enabled<eng::UiText>(o);
    return text && !text->text.empty();
}

std::string describe(const eng::ScreenRect& r) {
    char out[64];
    // Rounds to whole pixels, so a reported fault can print figures that look closer than they
    // are: a width of 541.4 reads as 541.
    std::snprintf(out, sizeof out, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
    return out;
}

// Each edge may stick out by the slack, so 0..540 holds -1..541, and two nearly equal boxes hold
// each other.
bool holds(const eng::ScreenRect& outer, const eng::ScreenRect& inner) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

bool overlap(const eng::ScreenRect& a, const eng::ScreenRect& b) {
    // Negative when the boxes are apart. Spans 0..100 and 99..200 share 1 px, which is within the
    // slack; 0..100 and 98..200 share 2 px and overlap if the heights do too.
    float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > slack && h > slack;
}

bool starts_with(const std::string& s, const std::string& prefix) {
    // A name shorter than the prefix just fails to match, and an empty prefix matches every name.
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Tries the pair both ways round, since the boxes arrive in list order, not as over and under.
bool declared_pair(const LayoutBox& a, const LayoutBox& b,
                   const std::vector<DeclaredOverlay>& declared) {
    for (const DeclaredOverlay& d : declared)
        if ((starts_with(a.name, d.over) && starts_with(b.name, d.under)) ||
            (starts_with(b.name, d.over) && starts_with(a.name, d.under)))
            return true;
    return false;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // getline gives no line after a final newline, so "a\n" needs its second, empty line added
    // here. Only an empty text leaves the list empty, and that test comes first because back()
    // needs a character.
    if (lines.empty() || text.back() == '\n') lines.emplace_back();
    return lines;
}

void check_text(const LayoutBox& box, eng::TextMetrics& metrics, std::vector<std::string>& out) {
    std::vector<std::string> lines = lines_of(box.text);
    for (const std::string& line : lines) {
        // Lines break only at the text's own newlines, and each is measured alone, so one box can
        // yield several faults.
        int w = metrics.line_width(line, box.font_size);
        if (static_cast<float>(w) > box.rect.w + slack)
            out.push_back(box.name + ": the text \"" + line + "\" is " + std::to_string(w) +
                          " px wide at font " + std::to_string(int(box.font_size)) + " in a box " +
                          std::to_string(int(box.rect.w)) + " px wide");
    }
    // With a font of 20 and a line skip of 24, two lines need 48 px; the quarter-font allowance of
    // 5 lets a 43 px box pass and reports a 42 px one.
    int h = metrics.line_skip(box.font_size) * static_cast<int>(lines.size());
    // The face's line height carries some air above and below: a line may fill its box.
    if (static_cast<float>(h) > box.rect.h + 0.25f * box.font_size)
        out.push_back(box.name + ": " + std::to_string(lines.size()) + " line(s) at font " +
                      std::to_string(int(box.font_size)) + " need " + std::to_string(h) +
                      " px in a box " + std::to_string(int(box.rect.h)) + " px high");
}

} // namespace

std::vector<LayoutBox> widget_boxes(const eng::World& world) {
    std::vector<LayoutBox> boxes;
    for (eng::GameObject* o : eng::ui_order(world)) {
        const eng::UiRect* r = o->get_component<eng::UiRect>();
        if (!r || !shows_something(*o)) continue;
        // The path serves as the name, so a declared prefix can cover a whole subtree of widgets.
        LayoutBox box{o->path(), r->screen_rect(), {}, 0};
        // A switched-off text leaves box.text empty, and layout_faults then measures nothing for
        // it.
        if (const eng::UiText* text = enabled<eng::UiText>(*o)) {
            box.text = text->text;
            box.font_size = text->fontSize;
        }
        boxes.push_back(box);
    }
    return boxes;
}

std::vector<LayoutBox> overlay_boxes(const eng::World& world) {
    std::vector<LayoutBox> boxes;
    const eng::ModalLayer* layer = world.services().find<eng::ModalLayer>();
    // A world without a modal layer gives the same result as one whose layer draws nothing.
    if (!layer) return boxes;
    eng::UiDrawList list;
    layer->draw(list, world.screen());
    const eng::Screen& s = world.screen();
    eng::ScreenRect whole{0, 0, float(s.width), float(s.height)};
    for (const eng::UiDraw& d : list.items) {
        // Only panels are dropped here; a text as large as the screen stays in the list.
        if (d.kind == eng::UiDraw::Kind::Panel && holds(d.rect, whole)) continue;
        LayoutBox box;
        box.rect = d.rect;
        if (d.kind == eng::UiDraw::Kind::Text) {
            box.name = "overlay text \"" + d.text + "\"";
            box.text = d.text;
            box.font_size = d.font_size;
        } else {
            box.name = "overlay panel " + describe(d.rect);
        }
        boxes.push_back(box);
    }
    return boxes;
}

std::vector<std::string> layout_faults(const std::vector<LayoutBox>& boxes, float width,
                                       float height, eng::TextMetrics& metrics,
                                       const std::vector<DeclaredOverlay>& declared) {
    std::vector<std::string> out;
    eng::ScreenRect screen{0, 0, width, height};
    for (const LayoutBox& box : boxes) {
        if (!holds(screen, box.rect))
            out.push_back(box.name + " " + describe(box.rect) + " runs off the screen");
        // An empty text would still count as one line in lines_of, and a low textless box would be
        // reported for its height.
        if (!box.text.empty()) check_text(box, metrics, out);
    }
    // A panel over the whole screen is a veil: what was drawn before it lies beneath, out of
    // play, so only boxes of the same layer are compared.
    size_t layer_start = 0;
    for (size_t j = 0; j < boxes.size(); ++j) {
        if (holds(boxes[j].rect, screen)) {
            layer_start = j;
            continue;
        }
        // Starting from the last veil, for boxes A, veil, C, D the last is compared with the veil
        // and C but not with A. Keeping i below j visits a pair once.
        for (size_t i = layer_start; i < j; ++i) {
            const LayoutBox& a = boxes[i];
            const LayoutBox& b = boxes[j];
            // Full containment is ordinary nesting, such as a label inside its panel, so only a
            // partial overlap that nobody declared is a fault.
            if (!overlap(a.rect, b.rect) || holds(a.rect, b.rect) || holds(b.rect, a.rect) ||
                declared_pair(a, b, declared))
                continue;
            out.push_back(a.name + " " + describe(a.rect) + " and " + b.name + " " +
                          describe(b.rect) + " overlap");
        }
    }
    return out;
}

} // namespace test

/*
 * Queues short notices and shows those at the front, stacked downwards from a fixed height.
 * Showing, ageing and drawing all read the same queue, so a notice moves up when one ahead of it
 * expires.
 */
#include "platform/ui/overlays/toasts.h"

#include "platform/engine/platform_record.h"
#include "platform/ui/overlays/overlay_look.h"
#include "platform/ui/overlays/text_layout.h"

#include <algorithm>

namespace eng {

namespace {
constexpr float toast_font = 20;
// Below the band a game's top bar usually takes (scores, pause), which a toast must not hide.
constexpr float top = 112;
constexpr float widest = 480;
constexpr float inner_padding = 14;
} // namespace

void Toasts::show_toast(std::string text) {
    // Recorded before the move below, which leaves `text` without a dependable value.
    record_.add("toasts", {{"text", text}});
    toasts_.push_back({std::move(text), 0});
}

void Toasts::update(float real_dt) {
    // Only toasts on screen age, so a waiting one still gets its full time once it moves up.
    size_t on_screen = std::min(toasts_.size(), max_visible);
    for (size_t i = 0; i < on_screen; ++i)
        toasts_[i].shown_for += real_dt;
    std::erase_if(toasts_, [](const Toast& t) { return t.shown_for >= show_seconds; });
}

std::vector<std::string> Toasts::visible() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < std::min(toasts_.size(), max_visible); ++i)
        out.push_back(toasts_[i].text);
    return out;
}

void Toasts::draw(UiDrawList& list, const Screen& screen) const {
    float sw = static_cast<float>(screen.width);
    float max_w = std::min(sw - 2 * look::margin, widest);
    float y = top;
    for (size_t i = 0; i < std::min(toasts_.size(), max_visible); ++i) {
        std::string text = wrap_text(toasts_[i].text, max_w - 2 * inner_padding, toast_font);
        float w = std::min(max_w, text_width(text, toast_font) + 2 * inner_padding + 2 * look::gap);
        // One line takes 25 pixels plus 28 of padding, so 53; two lines take 78. Each toast's own
        // height sets where the next begins.
        float h = std::max(48.0f, text_height(line_count(text), toast_font) + 2 * inner_padding);
        ScreenRect rect{(sw - w) / 2, y, w, h};
        draw_panel(list, rect, look::toast_panel, 20);
        draw_text(list, rect, std::move(text), toast_font, look::toast_text);
        y += h + look::gap;
    }
}

} // namespace eng

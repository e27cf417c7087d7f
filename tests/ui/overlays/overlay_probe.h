#pragma once

#include "platform/render/ui_draw_list.h"

#include <optional>
#include <string>

namespace test {

// The rectangle of the first text item that reads `text`, to press what the player would see.
inline std::optional<eng::ScreenRect> rect_of_text(const eng::UiDrawList& list,
                                                   const std::string& text) {
    for (const eng::UiDraw& item : list.items)
        if (item.kind == eng::UiDraw::Kind::Text && item.text == text) return item.rect;
    return std::nullopt;
}

inline eng::Vec2 centre(const eng::ScreenRect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

inline std::string all_texts(const eng::UiDrawList& list) {
    std::string out;
    for (const eng::UiDraw& item : list.items)
        if (item.kind == eng::UiDraw::Kind::Text) out += item.text + "|";
    return out;
}

} // namespace test

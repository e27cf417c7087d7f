#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_registry.h"
#include "platform/render/ui_draw_list.h"

#include <string>

namespace eng {

// A line or block of text in the one face of the interface (DejaVu Sans Bold), drawn inside the
// object's UiRect.
class UiText : public Component {
  public:
    std::string text;
    float fontSize = 32; // logical pixels
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAlign alignment = TextAlign::Center;

    static void describe(TypeBuilder<UiText>& t);

    void set_text(std::string value) { text = std::move(value); }
};

} // namespace eng

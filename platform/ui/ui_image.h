#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_registry.h"

namespace eng {

struct Sprite;

// A picture filling the object's UiRect, tinted by `color`; with no sprite it is a rounded panel
// of that colour. Code swaps the picture (a sound button's on and off states).
class UiImage : public Component {
  public:
    const Sprite* sprite = nullptr;
    Color color{1, 1, 1, 1};
    bool preserveAspect = false;
    float cornerRadius = 0; // pixels; a panel's only

    static void describe(TypeBuilder<UiImage>& t);

    void set_sprite(const Sprite* picture) { sprite = picture; }
};

} // namespace eng

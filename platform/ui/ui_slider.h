#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_registry.h"

namespace eng {

// A bar that fills from the left by how far `value` lies from `minValue` to `maxValue`. The value
// is kept as given: a value beyond the range draws as an empty or a full bar.
class UiSlider : public Component {
  public:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    Color fillColor{0.95f, 0.45f, 0.2f, 1};
    Color backgroundColor{0.15f, 0.2f, 0.3f, 0.6f};
    float cornerRadius = 0;

    static void describe(TypeBuilder<UiSlider>& t);

    // The filled share of the bar, from 0 to 1; 0 for an empty range or a value that is no number.
    float fraction() const;
};

} // namespace eng

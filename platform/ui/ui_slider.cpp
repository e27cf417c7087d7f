/*
 * Registers the slider's fields by name and works out the filled share of its bar.
 */
#include "platform/ui/ui_slider.h"

#include "platform/engine/type_builder.h"

#include <algorithm>
#include <cmath>

namespace eng {

void UiSlider::describe(TypeBuilder<UiSlider>& t) {
    t.field("value", &UiSlider::value)
        .field("minValue", &UiSlider::minValue)
        .field("maxValue", &UiSlider::maxValue)
        .field("fillColor", &UiSlider::fillColor)
        .field("backgroundColor", &UiSlider::backgroundColor)
        .field("cornerRadius", &UiSlider::cornerRadius);
}

float UiSlider::fraction() const {
    float range = maxValue - minValue;
    // Negated so that a NaN range also gives 0, as empty and reversed ranges do.
    if (!(range > 0)) return 0;
    float f = (value - minValue) / range;
    // An infinite value over an infinite range gives NaN, which the clamp's comparisons would not
    // catch.
    if (std::isnan(f)) return 0;
    return std::clamp(f, 0.0f, 1.0f);
}

} // namespace eng

/*
 * Checks the slider's fill fraction against a table of values and ranges, including values outside
 * the range.
 */
#include "platform/ui/ui_slider.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(UiSlider, TheFillIsTheValuesShareOfTheRangeHeldToZeroAndOne) {
    // For 2 in 1..3 the share is (2 - 1) / (3 - 1) = 0.5. An empty range would divide by zero and
    // NaN has no place in any range, so both must give 0.
    struct Case {
        float value, min, max, fraction;
    } cases[] = {
        {0.5f, 0, 1, 0.5f},
        {70.0f / 60.0f, 0, 1, 1},  // a pickup at full energy
        {61.0f / 60.0f, 0, 1, 1},  // the refill
        {-10.0f / 60.0f, 0, 1, 0}, // energy below nothing
        {30, 0, 60, 0.5f},
        {2, 1, 3, 0.5f},
        {5, 5, 5, 0}, // an empty range
        {std::numeric_limits<float>::quiet_NaN(), 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.min << ".." << c.max);
        eng::UiSlider s;
        s.value = c.value;
        s.minValue = c.min;
        s.maxValue = c.max;
        EXPECT_FLOAT_EQ(s.fraction(), c.fraction);
    }
}

} // namespace

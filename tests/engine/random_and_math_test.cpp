/*
 * Checks the engine's random ranges with fixed seeds, and its vector stepping and blending with
 * small worked inputs.
 */
#include "platform/engine/math.h"
#include "platform/engine/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, IntegerRangesExcludeTheTopAndFloatRangesReachBothEnds) {
    eng::Random r(42);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        int v = r.range(0, 3);
        // Asserts rather than expects, because a value outside 0 to 2 would index past the array
        // below.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[v];
    }
    for (int n : seen)
        EXPECT_NEAR(n, 1000, 150);
    EXPECT_EQ(r.range(5, 5), 5); // an empty range gives its bottom
    // Each starts at the opposite end, so the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float f = r.range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        lo = std::min(lo, f), hi = std::max(hi, f);
    }
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1 - 1e-3f);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    eng::Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // Once a difference is found the || stops c from drawing; one differing pair is enough.
        differs = differs || x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Math, MoveTowardStopsOnTheTargetAndLerpIsHeldToItsEnds) {
    // The third case has distance 5, equal to the step, so it lands exactly; the fourth has
    // distance 0, where dividing by the length would give no direction.
    struct Case {
        eng::Vec3 from, to;
        float step;
        eng::Vec3 expected;
    } cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 2, {2, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, 2, {1, 0, 0}}, // nearer than a step: lands on it
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},
        {{1, 1, 0}, {1, 1, 0}, 1, {1, 1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::move_toward(c.from, c.to, c.step), c.expected);
    EXPECT_EQ(eng::lerp_clamped(eng::Vec3{0, 0, 0}, eng::Vec3{2, 4, 0}, 0.5f),
              (eng::Vec3{1, 2, 0}));
    EXPECT_EQ(eng::lerp_clamped(eng::Vec3{0, 0, 0}, eng::Vec3{2, 4, 0}, 1.7f),
              (eng::Vec3{2, 4, 0}));
    EXPECT_EQ(eng::lerp_clamped(eng::Vec3{0, 0, 0}, eng::Vec3{2, 4, 0}, -3), (eng::Vec3{0, 0, 0}));
}

} // namespace

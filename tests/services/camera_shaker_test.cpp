/*
 * Steps CameraShaker through whole shakes at a fixed frame time and checks the offset and rotation
 * it gives, together with the record it leaves. shake_once only begins a shake; each update moves
 * it on, and the values are read after that. The noise function is tested by itself for range,
 * smoothness and repeatability.
 */
#include "platform/engine/platform_record.h"
#include "platform/services/camera_shaker.h"
#include "platform/services/smooth_noise.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr float dt = 1.0f / 60.0f;

struct ShakeCase {
    const char* name;
    float magnitude, roughness, fade_in, fade_out;
};

class CameraShake : public testing::TestWithParam<ShakeCase> {};

// The offset starts at rest, moves while the shake is under way, never past magnitude x
// influence on either axis, and is exactly back at rest once the fade-out is over.
TEST_P(CameraShake, GrowsWithinItsMagnitudeAndEndsAtRest) {
    const ShakeCase& c = GetParam();
    eng::PlatformRecord record;
    // With these factors the Crash row, of magnitude 8, may reach 8 x 0.05 = 0.4 across, 8 x 0.04
    // = 0.32 up or down and 8 x 0.25 = 2 in rotation.
    eng::ShakeInfluence influence{{0.05f, 0.04f}, 0.25f};
    eng::CameraShaker shaker(record, influence);
    EXPECT_EQ(shaker.offset(), (eng::Vec2{0, 0}));

    shaker.shake_once(c.magnitude, c.roughness, c.fade_in, c.fade_out);
    EXPECT_EQ(shaker.offset(), (eng::Vec2{0, 0})); // nothing moves before the next frame
    float largest = 0;
    // Crash lasts 0.1 + 0.1 seconds, which is 12 frames. The loop runs 11 of them, with the shake
    // still under way, and the single update after it must end the shake.
    int frames = static_cast<int>(std::ceil((c.fade_in + c.fade_out) / dt));
    for (int i = 0; i < frames - 1; ++i) {
        shaker.update(dt);
        eng::Vec2 o = shaker.offset();
        EXPECT_LE(std::abs(o.x), c.magnitude * influence.position.x) << "frame " << i;
        EXPECT_LE(std::abs(o.y), c.magnitude * influence.position.y) << "frame " << i;
        EXPECT_LE(std::abs(shaker.rotation()), c.magnitude * influence.rotation);
        largest = std::max({largest, std::abs(o.x), std::abs(o.y)});
    }
    // Without this, a shaker that stays at rest would pass all the limits above.
    EXPECT_GT(largest, 0.0f);
    EXPECT_EQ(shaker.shakes_under_way(), 1u);
    shaker.update(dt);
    EXPECT_EQ(shaker.offset(), (eng::Vec2{0, 0}));
    EXPECT_EQ(shaker.rotation(), 0.0f);
    EXPECT_EQ(shaker.shakes_under_way(), 0u);
    EXPECT_EQ(record.entries("cameraShakes").at(0), (eng::Json{{"magnitude", c.magnitude},
                                                               {"roughness", c.roughness},
                                                               {"fadeIn", c.fade_in},
                                                               {"fadeOut", c.fade_out}}));
}

INSTANTIATE_TEST_SUITE_P(Shakes, CameraShake,
                         testing::Values(ShakeCase{"Crash", 8, 8, 0.1f, 0.1f},
                                         ShakeCase{"LongAndSlow", 3, 1, 1.0f, 2.0f},
                                         ShakeCase{"NoFadeIn", 5, 20, 0.0f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraShake, TheOffsetFollowsTheFade) {
    eng::PlatformRecord record;
    eng::CameraShaker shaker(record);
    shaker.shake_once(8, 8, 0.5f, 0.5f);
    // Early in the fade-in the offset is a small part of what it reaches at full strength.
    shaker.update(0.01f);
    // The shake is 0.01 of 0.5 seconds into its fade-in. Comparing with the peak, not a fixed
    // number, keeps the test independent of the default influence.
    float early = std::hypot(shaker.offset().x, shaker.offset().y);
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        shaker.update(dt);
        peak = std::max(peak, std::hypot(shaker.offset().x, shaker.offset().y));
    }
    EXPECT_LT(early, 0.1f * peak);
}

// Walks from 0 to 40 in steps of 0.01, where neighbouring values may differ by less than 0.1.
TEST(SmoothNoise, RestsOnWholeNumbersStaysInRangeAndRepeats) {
    float prev = eng::smooth_noise(0, 7);
    for (int i = 0; i <= 4000; ++i) {
        float t = static_cast<float>(i) * 0.01f;
        float n = eng::smooth_noise(t, 7);
        EXPECT_LE(std::abs(n), 1.0f);
        EXPECT_LT(std::abs(n - prev), 0.1f) << "jump at " << t; // smooth
        EXPECT_EQ(n, eng::smooth_noise(t, 7));
        prev = n;
    }
    EXPECT_EQ(eng::smooth_noise(3.0f, 7), 0.0f);
    // Taken halfway between whole numbers, because on them the noise rests at zero and different
    // second arguments could not be told apart.
    EXPECT_NE(eng::smooth_noise(3.5f, 7), eng::smooth_noise(3.5f, 8));
}

} // namespace

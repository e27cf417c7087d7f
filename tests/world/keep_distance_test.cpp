#include "tests/world/hazard_fixture.h"
#include "world/bubble_generator.h"
#include "world/drone_follow.h"
#include "world/keep_distance.h"

#include <gtest/gtest.h>

namespace {

// The follower starts `d` units to the right of a target at the origin; one frame of 0.5 s at
// speed 1 moves it at most 0.5.
struct Case {
    float d, stopping, retreat;
    float x_after; // where it stands after the frame
    const char* what;
};

const Case cases[] = {
    {4.0f, 3, 2, 3.5f, "beyond the band: closes in"},
    {3.0f, 3, 2, 3.0f, "exactly at the stopping distance: stays"},
    {2.5f, 3, 2, 2.5f, "inside the band: stays"},
    {2.0f, 3, 2, 2.0f, "exactly at the retreat distance: stays"},
    {1.0f, 3, 2, 1.5f, "too near: backs off"},
    {3.01f, 3, 2, 2.51f, "just beyond the band: the whole step, into the band"},
    {1.99f, 3, 2, 2.49f, "just too near: the whole step, out of the band"},
    {0.3f, 3, 2, 0.8f, "very near: backs off a whole step"},
    // With the edges crossed the third test catches a follower at the stopping distance.
    {2.0f, 2, 3, 2.5f, "crossed band, exactly at stopping: backs off"},
    {3.0f, 2, 3, 2.5f, "crossed band, exactly at retreat: closes in"},
    {2.5f, 2, 3, 2.0f, "crossed band, between the edges: closes in"},
};

TEST(KeepDistance, TheBandIsTestedInOrderAtAndAroundItsTwoEdges) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Vec3 after =
            dw::keep_distance_step({c.d, 0, 0}, {0, 0, 0}, {1, c.stopping, c.retreat}, 0.5f);
        EXPECT_NEAR(after.x, c.x_after, 1e-5f);
        EXPECT_EQ(after.y, 0.0f);
    }
}

TEST(KeepDistance, AStepLongerThanTheGapLandsOnTheTargetAndAnyMoveFlattensTheDepth) {
    dw::KeepDistance band{10, 1, 0.5f};
    EXPECT_EQ(dw::keep_distance_step({3, 4, 2}, {0, 0, 7}, band, 1.0f), (eng::Vec3{0, 0, 0}));
    // Diagonal: 5 away, speed 1 for 1 s: one unit along the line, depth 0.
    eng::Vec3 closer = dw::keep_distance_step({3, 4, 2}, {0, 0, 7}, {1, 1, 0.5f}, 1.0f);
    EXPECT_NEAR(closer.x, 2.4f, 1e-5f);
    EXPECT_NEAR(closer.y, 3.2f, 1e-5f);
    EXPECT_EQ(closer.z, 0.0f);
    // Holding still keeps the depth it had; on the target's very point it stays put.
    EXPECT_EQ(dw::keep_distance_step({0.7f, 0, 2}, {0, 0, 0}, band, 1.0f), (eng::Vec3{0.7f, 0, 2}));
    EXPECT_EQ(dw::keep_distance_step({0, 0, 2}, {0, 0, 0}, band, 1.0f), (eng::Vec3{0, 0, 0}));
}

// Both the bubble generator and the drone follow the object tagged "Player" by the same rule,
// each with its own numbers, a step a frame.
TEST(KeepDistance, TheBubbleGeneratorAndTheDroneFollowTheCharacterByItsTag) {
    test::HazardFixture fx;
    fx.load(R"({"objects": [
  {"name": "Character", "tag": "Player", "position": [0, 0]},
  {"name": "Generator", "position": [6, 0], "components": [{"type": "BubbleGenerator", "fields": {"speed": 8, "stoppingDistance": 3, "retreatDistance": 2, "StartTimeBtwShots": 100}}]},
  {"name": "Drone", "position": [0, -1], "components": [{"type": "DroneFollow", "fields": {"speed": 16, "stoppingDistance": 3, "retreatDistance": 2, "droneAudio": "UnusedDroneAudio"}}]},
  {"name": "UnusedDroneAudio", "components": [{"type": "AudioSource"}]}
]})");
    fx.step(); // 1/16 s: steps of 0.5 and 1
    EXPECT_NEAR(fx.object("Generator").transform().position().x, 5.5f, 1e-5f);
    EXPECT_NEAR(fx.object("Drone").transform().position().y, -2.0f, 1e-5f);
    fx.step(4);
    EXPECT_NEAR(fx.object("Generator").transform().position().x, 3.5f, 1e-5f);
    EXPECT_NEAR(fx.object("Drone").transform().position().y, -2.0f, 1e-5f); // in its band
    fx.object("Character").transform().set_position({0, -1.5f, 0});
    fx.step();
    EXPECT_NEAR(fx.object("Drone").transform().position().y, -3.0f, 1e-5f); // backed off
}

} // namespace

#include "platform/render/sorting_group.h"
#include "tests/core/player_links.h"
#include "tests/world/hazard_fixture.h"
#include "world/yeti.h"

#include <gtest/gtest.h>

namespace {

// A seed whose first draw sends the yeti's first hop the asked way.
uint64_t seed_for_first_hop(int direction) {
    for (uint64_t s = 1;; ++s) {
        eng::Random probe(s);
        if ((probe.value() >= 0.5f) == (direction > 0)) return s;
    }
}

// A character and a yeti on a small slope.
struct YetiRig {
    test::HazardFixture fx;
    dw::Yeti& yeti() { return fx.component<dw::Yeti>("Yeti"); }
    float x() { return fx.object("Yeti").transform().position().x; }
    int order() { return fx.component<eng::SortingGroup>("Yeti").sortingOrder; }
    // The character stands at height `character_y`; the yeti at (`yeti_x`, 0).
    void load(float yeti_x, int first_hop, float character_y = 5, float dt = 1.0f / 16) {
        scene_ = R"({"objects": [
          {"name": "Character", "tag": "Player", "position": [0, )" +
                 std::to_string(character_y) + R"(], "components": [{"type": "Player",
             "fields": {"thisTransform": "Character", "spriteTransform": "Character/Sprite", )" +
                 test::player_link_fields + R"(}}]},
          {"name": "Sprite", "parent": "Character"},)" +
                 test::player_link_objects + R"(,
          {"name": "Yeti", "position": [)" +
                 std::to_string(yeti_x) + R"(, 0, 0], "components": [
             {"type": "SortingGroup", "fields": {"sortingLayerName": "Character", "sortingOrder": 0}},
             {"type": "Yeti", "fields": {"sortingGroup": "Yeti"}}]}]})";
        fx.load(scene_.c_str(), dt);
        fx.world->random().reseed(seed_for_first_hop(first_hop));
    }
    // Runs frames until a hop is under way (the end of a pause).
    void until_hopping() {
        int i = 0;
        do
            fx.step();
        while (!yeti().hopping() && ++i < 60);
        ASSERT_TRUE(yeti().hopping());
    }
    std::string scene_;
};

struct YetiHops : ::testing::Test, YetiRig {};

TEST_F(YetiHops, APauseOfAQuarterSecondThenAHopOfOneUnitInHalfASecond) {
    for (int way : {+1, -1}) {
        SCOPED_TRACE(way);
        YetiRig t;
        t.load(0, way);
        t.fx.step(5); // frame 0 starts the pause; it ends on frame 4
        EXPECT_EQ(t.x(), 0.0f);
        EXPECT_TRUE(t.yeti().hopping());
        t.fx.step(7);
        EXPECT_NEAR(t.x(), way * 0.875f, 1e-5f);
        EXPECT_TRUE(t.yeti().hopping());
        t.fx.step();
        EXPECT_EQ(t.x(), static_cast<float>(way));
        EXPECT_FALSE(t.yeti().hopping());
        EXPECT_EQ(t.fx.object("Yeti").transform().position().y, 0.0f);
    }
}

TEST_F(YetiHops, AHopTowardASideIsCutOnTheFirstFrameAtTheBound) {
    load(2.0f, +1, 5, 1.0f / 60);
    until_hopping();
    int frames = 0;
    while (yeti().hopping() && frames < 60) {
        fx.step();
        ++frames;
    }
    EXPECT_EQ(frames, 17); // about 0.28 s
    EXPECT_GE(x(), dw::Yeti::bound);
    EXPECT_LT(x(), dw::Yeti::bound + 2.0f / 60);
}

TEST_F(YetiHops, BeyondTheBoundEveryHopEndsAfterItsFirstFrameEvenInward) {
    load(2.6f, -1, 5, 1.0f / 60);
    until_hopping();
    fx.step();
    EXPECT_FALSE(yeti().hopping());
    EXPECT_NEAR(x(), 2.6f - 2.0f / 60, 1e-4f);
    // The next hop starts under the bound, so it goes on past its first frame.
    fx.world->random().reseed(seed_for_first_hop(-1));
    until_hopping();
    fx.step();
    EXPECT_NEAR(x(), 2.6f - 4.0f / 60, 1e-4f);
    EXPECT_TRUE(yeti().hopping());
}

TEST_F(YetiHops, DrawnInFrontOnlyWhenTheCharacterIsHigherUpTheSlope) {
    struct Case {
        float character_y;
        int order;
    } cases[] = {{0.5f, 1}, {0.0f, -3}, {-0.5f, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character_y);
        YetiRig t;
        t.load(0, +1, c.character_y);
        t.fx.step();
        EXPECT_EQ(t.order(), c.order);
    }
    // Switching the yeti on sets the front order until its next frame.
    load(0, +1, -2);
    fx.step();
    ASSERT_EQ(order(), -3);
    fx.object("Yeti").set_active(false);
    fx.object("Yeti").set_active(true);
    EXPECT_EQ(order(), 1);
    fx.step();
    EXPECT_EQ(order(), -3);
}

TEST_F(YetiHops, WhilePausedTheHopAndThePauseStandStill) {
    load(0, +1);
    fx.step(2); // inside the pause
    fx.world->set_time_scale(0);
    fx.step(40);
    EXPECT_FALSE(yeti().hopping());
    fx.world->set_time_scale(1);
    fx.step(6); // the pause ends, a hop is under way
    ASSERT_TRUE(yeti().hopping());
    float at = x();
    fx.world->set_time_scale(0);
    fx.step(40);
    EXPECT_EQ(x(), at);
    EXPECT_TRUE(yeti().hopping());
}

TEST_F(YetiHops, AYetiSwitchedOffDuringItsPauseTakesUpItsHopsWhenSwitchedOn) {
    load(0, +1);
    fx.step(2); // the pause is under way
    ASSERT_FALSE(yeti().hopping());
    fx.object("Yeti").set_active(false); // ends the pause routine
    fx.step(20);
    fx.object("Yeti").set_active(true);
    fx.step(4 + 1 + 8); // a new pause, then a whole hop
    EXPECT_EQ(std::abs(x()), 1.0f);
    EXPECT_FALSE(yeti().hopping());
    fx.step(4 + 1 + 8); // and the one after
    float after = std::abs(x());
    EXPECT_TRUE(after == 0.0f || after == 2.0f) << after;
}

} // namespace

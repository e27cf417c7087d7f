#include "tests/world/hazard_fixture.h"
#include "world/auto_object_spawner.h"

#include <gtest/gtest.h>

namespace {

struct Spawner : ::testing::Test {
    test::HazardFixture fx;
    void SetUp() override {
        fx.add_template("snowball", R"({"objects": [{"name": "Snowball"}]})");
        // The box's offset is not applied: the spawn area stays centred on the spawner.
        fx.load(R"({"objects": [
          {"name": "Spawner", "position": [0, -10], "components": [
             {"type": "BoxCollider2D", "fields": {"size": [4, 2], "offset": [5, 5]}},
             {"type": "AutoObjectSpawner", "fields": {"objectToSpawn": "snowball", "spawnInterval": 1}}]}]})");
    }
    std::vector<eng::Vec3> snowballs() {
        std::vector<eng::Vec3> out;
        for (eng::GameObject* o : fx.world->objects())
            if (o->name() == "Snowball") out.push_back(o->transform().position());
        return out;
    }
    // Sixteen frames count as one second, so seconds(3) steps 48 frames.
    void seconds(int s) { fx.step(16 * s); }
    dw::AutoObjectSpawner& spawner() { return fx.component<dw::AutoObjectSpawner>("Spawner"); }
};

TEST_F(Spawner, OneSnowballAtOnceThenOneASecondAnywhereInTheBoxCentredOnTheSpawner) {
    fx.step();
    EXPECT_EQ(snowballs().size(), 1u);
    for (int s = 1; s <= 5; ++s) {
        seconds(1);
        EXPECT_EQ(snowballs().size(), static_cast<size_t>(s + 1));
    }
    // Six snowballs stand after the loop; 34 more seconds bring them to 40.
    seconds(34);
    std::vector<eng::Vec3> all = snowballs();
    ASSERT_EQ(all.size(), 40u);
    // The corners start inverted, so the first position replaces both.
    eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const eng::Vec3& p : all) {
        EXPECT_EQ(p.z, 0.0f);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The box reaches 2 units sideways from x = 0 and 1 unit up and down from y = -10.
    EXPECT_GE(lo.x, -2.0f);
    EXPECT_LE(hi.x, 2.0f);
    EXPECT_GE(lo.y, -11.0f);
    EXPECT_LE(hi.y, -9.0f);
    // Forty draws fill the rectangle, not some smaller part of it.
    EXPECT_LT(lo.x, -1.5f);
    EXPECT_GT(hi.x, 1.5f);
    EXPECT_LT(lo.y, -10.7f);
    EXPECT_GT(hi.y, -9.3f);
}

// Asked again while it runs (the casual switch does so when the spawner has just started by
// itself), it keeps its one rate.
TEST_F(Spawner, TurningTheSnowballsOnAgainWhileTheyRunKeepsOneRate) {
    fx.step();
    spawner().turn_on_snowballs();
    EXPECT_EQ(snowballs().size(), 1u);
    seconds(3);
    EXPECT_EQ(snowballs().size(), 4u);
    spawner().turn_on_snowballs();
    seconds(2);
    EXPECT_EQ(snowballs().size(), 6u);
}

TEST_F(Spawner, NothingWhilePausedNorWhileSwitchedOffUntilTurnedOnAgain) {
    fx.step();
    fx.world->set_time_scale(0);
    fx.step(100);
    EXPECT_EQ(snowballs().size(), 1u);
    fx.world->set_time_scale(1);
    fx.object("Spawner").set_active(false);
    seconds(3);
    fx.object("Spawner").set_active(true);
    seconds(3);
    EXPECT_EQ(snowballs().size(), 1u); // switching on does not restart the routine
    spawner().turn_on_snowballs();
    EXPECT_EQ(snowballs().size(), 2u);
    seconds(2);
    EXPECT_EQ(snowballs().size(), 4u);
}

} // namespace

#include "app/game_content.h"
#include "core/player.h"
#include "platform/physics/collider.h"
#include "screens/ui_manager.h"
#include "tests/world/hazard_fixture.h"
#include "world/auto_object_spawner.h"
#include "world/yeti.h"

#include <gtest/gtest.h>

namespace {

// The run scene as it ships, in the whole game.
struct RealRun : ::testing::Test {
    test::HazardFixture fx;
    eng::World* w = nullptr;

    void start() {
        app::load_game_scenes(fx.content);
        w = &fx.start(1);
        fx.frames(1, 1.0f / 60);
        dw::Player& p = *dw::Player::instance_of(*w);
        p.hand_down(); // the first tap starts the countdown
        p.hand_up();
    }
    void seconds(float s) { fx.frames(static_cast<int>(s * 60), 1.0f / 60); }
    int count(const std::string& name) const { return fx.count_named(name); }
    dw::UiManager& ui() { return *dw::UiManager::instance_of(*w); }
    // A bubble the character picked up stays in the scene, switched off; only active ones count.
    bool hazards_loose() const {
        for (eng::GameObject* o : w->objects())
            if ((o->name() == "Bubble" || o->name() == "Snowball" || o->name() == "Bullet") &&
                o->active_in_hierarchy())
                return true;
        return false;
    }
    // Nothing crashes the character: the chasers stay at work for as long as the test needs.
    void untouchable() { fx.object("Player").get_component<eng::Collider>()->set_enabled(false); }
};

TEST_F(RealRun, CasualModeSwitchedOnMidRunClearsTheSlopeAndSwitchedOffBringsTheChasersBack) {
    start();
    untouchable();
    seconds(16);
    ASSERT_GT(count("Snowball"), 0);
    ASSERT_TRUE(dw::Player::instance_of(*w)->ready_to_go);
    ui().toggle_enemy(); // on
    fx.frames(1, 1.0f / 60);
    EXPECT_FALSE(hazards_loose());
    EXPECT_FALSE(fx.object("Chasers").active_in_hierarchy());
    seconds(10);
    // The generator made before the switch stays and drops on; its bubbles go as they come.
    EXPECT_NE(w->find("BubbleGenerator"), nullptr);
    EXPECT_FALSE(hazards_loose());

    ui().toggle_enemy(); // off
    auto& spawner = fx.component<dw::AutoObjectSpawner>("Chasers/SnowballSpawner");
    EXPECT_EQ(w->scheduler().routine_count(spawner), 1u);
    eng::Vec3 drone_before = fx.object("Chasers/Drone").transform().position();
    bool yeti_hopped = false;
    for (int f = 0; f < 60; ++f) {
        fx.frames(1, 1.0f / 60);
        yeti_hopped |= fx.component<dw::Yeti>("Chasers/Yeti").hopping();
    }
    EXPECT_TRUE(yeti_hopped);
    EXPECT_GT(count("Snowball"), 0);
    EXPECT_NE(fx.object("Chasers/Drone").transform().position(), drone_before);
    seconds(3);
    EXPECT_GT(count("Bullet"), 0); // the drone is back at it
}

TEST_F(RealRun, StoredCasualModeKeepsTheDroneOutAndTheGeneratorIdleFromTheStart) {
    fx.prefs->set_int("CasualMode", 1);
    start();
    EXPECT_FALSE(fx.object("Chasers").active_in_hierarchy());
    seconds(20);
    EXPECT_FALSE(hazards_loose());
    // Switched off during the run, the group comes back; the drone, never set up before, is set
    // up now in normal mode and stays.
    ui().toggle_enemy();
    seconds(4);
    EXPECT_NE(w->find("Chasers/Drone"), nullptr);
    EXPECT_GT(count("Snowball"), 0);
    bool dropped = false;
    for (int f = 0; f < 600 && !dropped; ++f) {
        fx.frames(1, 1.0f / 60);
        dropped = count("Bubble") > 0;
    }
    EXPECT_TRUE(dropped) << "the generator drops again in normal mode";
}

} // namespace

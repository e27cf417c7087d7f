#include "core/player.h"
#include "platform/audio/sound_synth.h"
#include "platform/physics/collider.h"
#include "tests/core/player_links.h"
#include "tests/world/hazard_fixture.h"
#include "world/shot_flight.h"
#include "world/yeti.h"

#include <gtest/gtest.h>

namespace {

// A character that only moves when the test moves it (its own speed is 0).
const std::string character = std::string(R"(
  {"name": "Character", "tag": "Player", "position": [0, 0], "rotation": 30, "components": [{"type": "Player",
     "fields": {"thisTransform": "Character", "spriteTransform": "Character/Sprite", "speed": 0, )") +
                              test::player_link_fields + R"(}}]},
  {"name": "Sprite", "parent": "Character"},)" +
                              test::player_link_objects;

std::string scene_with(const std::string& objects) {
    return std::string(R"({"objects": [)") + character + "," + objects + "]}";
}

struct Chasers : ::testing::Test {
    test::HazardFixture fx;
    std::string scene_;
    void load(const std::string& objects) {
        scene_ = scene_with(objects);
        fx.load(scene_.c_str());
        fx.step();
    }
    dw::Player& player() { return fx.component<dw::Player>("Character"); }
    eng::Vec3 at(const char* path) { return fx.object(path).transform().position(); }
    void slide(float per_second, int frames) {
        for (int i = 0; i < frames; ++i) {
            eng::Vec3 p = at("Character");
            fx.object("Character").transform().set_position({p.x, p.y - per_second / 16, 0});
            fx.step();
        }
    }
};

TEST_F(Chasers, TheGroomerWaitsForTheRunCannotCatchASlidingCharacterAndHaltsAtACrash) {
    load(R"({"name": "Truck", "tag": "enemytruck", "position": [0, 3], "components": [
        {"type": "EnemyTruck", "fields": {"speed": 2, "maxLag": 6}}]})");
    fx.step(32);
    EXPECT_EQ(at("Truck").y, 3.0f); // before the run starts it stands
    player().ready_to_go = true;
    // Sliding down at 2.5 a second, the character pulls away, up to the groomer's longest lag.
    slide(2.5f, 16 * 20);
    float gap = at("Truck").y - at("Character").y;
    EXPECT_NEAR(gap, 6.0f, 1e-3f);
    // Crashed, the character is left alone: the groomer stops where it is.
    player().is_dead = true;
    eng::Vec3 halted = at("Truck");
    fx.step(16 * 3);
    EXPECT_EQ(at("Truck"), halted);
    // Back in the run (the continue), it drives on, closing in on a character that stands.
    player().is_dead = false;
    fx.step(16 * 4);
    EXPECT_EQ(at("Truck").y, at("Character").y + 0.0f);
    EXPECT_EQ(at("Truck").x, at("Character").x);
}

TEST_F(Chasers, TheDroneLetsAShotGoAtTheCharactersPathOnlyWhileTheRunIsOn) {
    fx.add_template("bullet", R"({"objects": [{"name": "Bullet", "tag": "Bullet", "components": [
        {"type": "ShotFlight", "fields": {"flightTime": 0.25}},
        {"type": "BoxCollider2D", "fields": {"size": [0.1, 0.1], "isTrigger": true}}]}]})");
    load(R"({"name": "Drone", "position": [0, 3], "components": [
        {"type": "BulletDropper", "fields": {"bullet": "bullet", "dropInterval": 1, "lead": 2,
                                             "dropSound": "Drone/Drop"}}]},
      {"name": "Drop", "parent": "Drone", "components": [{"type": "AudioSource"}]})");
    fx.step(40);
    EXPECT_EQ(fx.count_named("Bullet"), 0);
    player().ready_to_go = true; // on the diagonal down to the left
    fx.step(16);
    ASSERT_EQ(fx.count_named("Bullet"), 1);
    // Aimed 2 units along the diagonal from where the character was when the shot went.
    eng::Vec3 aim = at("Character") + eng::Vec3{-std::cos(eng::deg_to_rad(30)), -0.5f, 0} * 2;
    EXPECT_EQ(at("Bullet"), at("Drone"));
    // It can touch nothing on its way, only where it lands.
    auto touchable = [&] { return fx.object("Bullet").get_component<eng::Collider>()->enabled(); };
    fx.step(3);
    EXPECT_FALSE(touchable());
    fx.step(2);
    eng::Vec3 shot = at("Bullet");
    EXPECT_NEAR(shot.x, aim.x, 1e-4f);
    EXPECT_NEAR(shot.y, aim.y, 1e-4f);
    EXPECT_TRUE(touchable());
    fx.step(16 * 3);
    EXPECT_EQ(fx.count_named("Bullet"), 4);
    player().is_dead = true;
    fx.step(16 * 3);
    EXPECT_EQ(fx.count_named("Bullet"), 4);
}

TEST_F(Chasers, TheYetiComesBackBelowTheViewButNeverInTheMiddleOfAHop) {
    load(R"({"name": "View", "position": [0, 0]},
      {"name": "Yeti", "position": [0, 0], "components": [
         {"type": "SortingGroup"}, {"type": "Yeti", "fields": {"sortingGroup": "Yeti"}},
         {"type": "LeapAhead", "fields": {"view": "View", "margin": 7, "step": 40}}]})");
    fx.object("View").transform().set_position({0, -6, 0});
    fx.step();
    EXPECT_EQ(at("Yeti").y, 0.0f); // not yet above the margin
    fx.object("View").transform().set_position({0, -8, 0});
    // It goes on the first frame it is not hopping, and only once.
    for (int i = 0; i < 32 && at("Yeti").y == 0.0f; ++i) {
        bool hopping = fx.component<dw::Yeti>("Yeti").hopping();
        fx.step();
        if (at("Yeti").y != 0.0f) {
            EXPECT_FALSE(hopping && fx.component<dw::Yeti>("Yeti").hopping());
        }
    }
    EXPECT_EQ(at("Yeti").y, -40.0f);
    fx.step(40);
    EXPECT_EQ(at("Yeti").y, -40.0f);
}

TEST_F(Chasers, ShotsAndSnowballsGoWhenTheirTimeIsUpOrWhenSwitchedOff) {
    fx.add_template("shot", R"({"objects": [{"name": "Shot", "components": [
        {"type": "Lifetime", "fields": {"seconds": 1}}]}]})");
    load(R"({"name": "Spare"})");
    const eng::SceneData& shot = *fx.scenes.find_template("shot");
    fx.world->instantiate(shot, {0, 0, 0}, 0);
    eng::GameObject& touched = fx.world->instantiate(shot, {1, 0, 0}, 0);
    fx.step();
    EXPECT_EQ(fx.count_named("Shot"), 2);
    touched.set_active(false); // as the character's contact does with a shot it ran into
    fx.step();
    EXPECT_EQ(fx.count_named("Shot"), 1);
    fx.step(15);
    EXPECT_EQ(fx.count_named("Shot"), 0);
}

TEST_F(Chasers, ASnowballRollsAtItsVelocityTurningItsPictureEitherWay) {
    fx.add_template("ball", R"({"objects": [
        {"name": "Ball", "components": [{"type": "Drift",
           "fields": {"velocity": [0.5, -1], "spin": -90, "eitherWay": true, "picture": "Ball/Picture"}}]},
        {"name": "Picture", "parent": "Ball"}]})");
    load(R"({"name": "Spare"})");
    for (int i = 0; i < 40; ++i)
        fx.world->instantiate(*fx.scenes.find_template("ball"), {0, 0, 0}, 0);
    fx.step(17); // set-up, then one second
    int left = 0, right = 0;
    for (eng::GameObject* o : fx.world->objects()) {
        if (o->name() != "Ball") continue;
        eng::Vec3 p = o->transform().position();
        EXPECT_NEAR(std::abs(p.x), 0.5f, 1e-4f);
        EXPECT_NEAR(p.y, -1.0f, 1e-4f);
        // Rolling right turns it clockwise, rolling left the other way.
        float turn = o->find_child("Picture")->transform().local_rotation();
        EXPECT_NEAR(turn, p.x > 0 ? -90.0f : 90.0f, 1e-3f);
        (p.x > 0 ? right : left) += 1;
    }
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);
}

// Everything that holds another object keeps running, harmlessly, once that object is gone: the
// character, the view, the pictures, the sources and the sorting group.
TEST_F(Chasers, DestroyingWhatTheHazardsReferToLeavesThemRunning) {
    fx.add_template("bullet",
                    R"({"objects": [{"name": "Bullet", "components": [{"type": "ShotFlight"}]}]})");
    fx.add_template("ball", R"({"objects": [{"name": "Ball", "components": [{"type": "Drift",
        "fields": {"velocity": [0, -1], "spin": 10, "picture": "Ball/Picture"}}]}, {"name": "Picture", "parent": "Ball"}]})");
    load(R"({"name": "View"},
      {"name": "Canvas", "components": [{"type": "RectTransform"}]},
      {"name": "Shield", "parent": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "Timer", "components": [{"type": "BubbleShieldTimer",
         "fields": {"uiText": "Canvas/Shield", "mainTimer": 1, "shieldUI": "Canvas/Shield"}}]},
      {"name": "Generator", "position": [5, 0], "components": [{"type": "BubbleGenerator",
         "fields": {"speed": 1, "stoppingDistance": 3, "retreatDistance": 2, "StartTimeBtwShots": 100}}]},
      {"name": "Drone", "position": [0, 4], "components": [
         {"type": "DroneFollow", "fields": {"speed": 1, "stoppingDistance": 3, "retreatDistance": 2, "droneAudio": "Drone/Hum"}},
         {"type": "BulletDropper", "fields": {"bullet": "bullet", "dropInterval": 0.25, "dropSound": "Drone/Hum"}}]},
      {"name": "Hum", "parent": "Drone", "components": [{"type": "AudioSource", "fields": {"clip": "drone", "loop": true}}]},
      {"name": "Yeti", "components": [{"type": "SortingGroup"},
         {"type": "Yeti", "fields": {"sortingGroup": "Yeti"}}, {"type": "LeapAhead", "fields": {"view": "View"}}]},
      {"name": "Truck", "position": [0, 6], "components": [{"type": "EnemyTruck"}]},
      {"name": "Spawner", "components": [{"type": "FollowView", "fields": {"view": "View"}},
         {"type": "BoxCollider2D"}, {"type": "AutoObjectSpawner", "fields": {"objectToSpawn": "ball"}}]})");
    player().ready_to_go = true;
    fx.step(8);
    eng::GameObject* ball = fx.world->find("Ball");
    ASSERT_NE(ball, nullptr);
    fx.world->destroy(*ball->find_child("Picture"));
    fx.world->destroy(fx.object("Character"));
    fx.world->destroy(fx.object("View"));
    fx.world->destroy(fx.object("Canvas"));
    fx.world->destroy(fx.object("Drone/Hum"));
    fx.step(40);
    // The yeti's sorting group goes with its own object; the rest go on without their targets.
    fx.world->destroy(fx.object("Yeti"));
    fx.step(40);
    EXPECT_NE(fx.world->find("Drone"), nullptr);
    EXPECT_NE(fx.world->find("Generator"), nullptr);
    EXPECT_NE(fx.world->find("Truck"), nullptr);
    EXPECT_GT(fx.count_named("Ball"), 2);
}

} // namespace

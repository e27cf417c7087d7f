#include "app/game_content.h"
#include "core/health.h"
#include "core/player.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "tests/world/hazard_fixture.h"
#include "world/enemy_truck.h"
#include "world/shot_flight.h"

#include <gtest/gtest.h>

namespace {

// The run scene as it ships, started, with the drone, the snowball spawner and the yeti kept
// out of the way, and the opening stage's stars and obstacles cleared, so that only the hazard a
// case puts in front of the character meets it.
struct ShieldRun : ::testing::Test {
    test::HazardFixture fx;
    eng::World* w = nullptr;

    void start() {
        app::load_game_scenes(fx.content);
        w = &fx.start(1);
        fx.frames(1, 1.0f / 60);
        fx.object("Chasers/Drone").set_active(false);
        fx.object("Chasers/SnowballSpawner").set_active(false);
        fx.object("Chasers/Yeti").transform().set_position({0, -60, 0});
        fx.object("StartStages").set_active(false);
        player().hand_down();
        player().hand_up();
        while (!player().ready_to_go)
            frames(1);
    }
    void frames(int n) { fx.frames(n, 1.0f / 60); }
    dw::Player& player() { return *dw::Player::instance_of(*w); }
    float energy() { return fx.component<dw::Health>("Player").current_health; }
    eng::Vec3 at(const char* path) { return fx.object(path).transform().position(); }
    // Just ahead of the character on its line, inside the bubble's reach.
    eng::Vec3 ahead() {
        eng::Transform& t = fx.object("Player").transform();
        return t.position() + t.right() * (0.3f * static_cast<float>(player().direction));
    }
    int blocks() { return fx.component<eng::AudioSource>("Player/Sprite/Shield/Guard").playCount; }
};

enum class Kind { Tree, Snowball, Yeti, Shot, Groomer };

struct Case {
    const char* name;
    Kind kind;
    bool shielded;
    bool crashes;
    float energy_after;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Shield : public ShieldRun, public ::testing::WithParamInterface<Case> {};

// A shielded character rides through each kind of harm and lives with its energy; without the
// shield the same meeting crashes it or, for a shot, costs 20.
TEST_P(Shield, StopsHarmAtTheBubbleAndOnlyThere) {
    const Case& c = GetParam();
    start();
    if (c.shielded) player().start_routine(player().bonus_bubble());
    frames(1);
    ASSERT_EQ(player().bubble_shield_on, c.shielded);
    ASSERT_FALSE(player().is_dead);
    float full = energy();
    eng::Vec3 there = ahead();
    eng::GameObject* thing = nullptr;
    switch (c.kind) {
    case Kind::Tree: {
        thing = &w->create_object("Tree");
        thing->set_tag("Danger");
        thing->transform().set_position(there);
        auto* box = thing->add_component<eng::Collider>();
        box->set_size({0.34f, 0.5f});
        box->set_trigger(true);
        break;
    }
    case Kind::Snowball:
        thing = &w->instantiate(*w->scenes().find_template("snowball"), there, 0);
        break;
    case Kind::Shot: { // landed just ahead, where the character rides into it
        thing = &w->instantiate(*w->scenes().find_template("bullet"), there, 0);
        auto* flight = thing->get_component<dw::ShotFlight>();
        flight->target = there;
        flight->flight_time = 0;
        break;
    }
    case Kind::Yeti:
        thing = &fx.object("Chasers/Yeti");
        thing->transform().set_position({there.x, there.y - 0.1f, 0});
        break;
    case Kind::Groomer:
        thing = &fx.object("Chasers/Truck");
        thing->transform().set_position(there);
        break;
    }
    eng::Ref<eng::GameObject> kept = thing;
    eng::Vec3 put = thing->transform().position();
    frames(18);
    EXPECT_EQ(player().is_dead, c.crashes);
    EXPECT_FLOAT_EQ(energy(), c.crashes ? full : c.energy_after);
    if (!c.shielded) {
        EXPECT_EQ(blocks(), 0);
        return;
    }
    EXPECT_GE(blocks(), 1) << "a knock of sound at the block";
    switch (c.kind) {
    case Kind::Tree:
        EXPECT_TRUE(kept) << "an obstacle is passed through, and stays";
        break;
    case Kind::Snowball:
    case Kind::Shot:
        EXPECT_FALSE(kept) << "it bursts on the bubble";
        break;
    case Kind::Yeti:
        EXPECT_LT(at("Chasers/Yeti").y, put.y - 2) << "pushed on down the slope";
        break;
    case Kind::Groomer:
        EXPECT_NEAR(at("Chasers/Truck").y - at("Player").y,
                    fx.component<dw::EnemyTruck>("Chasers/Truck").max_lag, 0.3f)
            << "pushed back to its longest lag";
        break;
    }
}

const Case cases[] = {
    {"ShieldedTree", Kind::Tree, true, false, 60},
    {"ShieldedSnowball", Kind::Snowball, true, false, 60},
    {"ShieldedYeti", Kind::Yeti, true, false, 60},
    {"ShieldedShot", Kind::Shot, true, false, 60},
    {"ShieldedGroomer", Kind::Groomer, true, false, 60},
    {"Tree", Kind::Tree, false, true, 60},
    {"Snowball", Kind::Snowball, false, true, 60},
    {"Yeti", Kind::Yeti, false, true, 60},
    {"Shot", Kind::Shot, false, false, 40},
    {"Groomer", Kind::Groomer, false, true, 60},
};

INSTANTIATE_TEST_SUITE_P(Harm, Shield, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the shield's time is over the bubble stops nothing: the same snowball crashes the run.
TEST_F(ShieldRun, AnEndedShieldStopsNothing) {
    start();
    player().start_routine(player().bonus_bubble());
    frames(10 * 60 + 5);
    ASSERT_FALSE(player().bubble_shield_on);
    w->instantiate(*w->scenes().find_template("snowball"), ahead(), 0);
    frames(18);
    EXPECT_TRUE(player().is_dead);
}

} // namespace

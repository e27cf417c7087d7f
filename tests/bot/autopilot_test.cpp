#include "app/game_content.h"
#include "bot/autopilot.h"
#include "core/game_controller.h"
#include "core/health.h"
#include "core/player.h"
#include "platform/physics/collider.h"
#include "tests/core/run_fixture.h"
#include "world/drift.h"
#include "world/shot_flight.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

// The bot on the real run scene, with the slope swept clear of everything but what a test puts on
// it, so that each test shows one thing the bot must see.
namespace {

const std::set<std::string> swept = {"Danger", "enemytruck", "Bullet",    "Star",  "StarBurst",
                                     "donut",  "sugar",      "chocolate", "Bubble"};

struct BotRun : test::RunFixture {
    bot::Autopilot bot;

    BotRun() {
        app::load_game_scenes(content);
        start_scene(1);
    }

    dw::Player& player() { return *dw::Player::instance_of(*world); }
    dw::Health& health() { return *world->find_first<dw::Health>(); }
    int stars() { return dw::GameController::instance_of(*world)->total_stars; }
    eng::Vec3 at() { return player().transform().position(); }

    // One frame: the bot's press or release first when it plays, as a player's input comes.
    void frame(bool bot_plays) {
        if (bot_plays) bot.apply(*world);
        for (eng::GameObject* o : world->objects())
            if (o->active_in_hierarchy() && swept.contains(o->tag()) &&
                o->name().rfind("Placed", 0) != 0)
                o->set_active(false);
        world->frame(1.0f / 60.0f);
    }

    // The bot starts the run; then, with nothing on the slope, the character bounces from side to
    // side. Waits for it to cross the middle, where both diagonals lie open for two units.
    void run_to_the_middle() {
        for (int i = 0; i < 600 && !(player().ready_to_go && !player().new_game_starting); ++i)
            frame(true);
        ASSERT_TRUE(player().ready_to_go) << "the bot never started the run";
        for (int i = 0; i < 600 && std::abs(at().x) > 0.3f; ++i)
            frame(true);
        ASSERT_LT(std::abs(at().x), 0.3f);
    }

    // The point `distance` along the diagonal the character slides on now (or the other one).
    eng::Vec3 ahead(float distance, bool other_diagonal) {
        float d = static_cast<float>(player().direction) * (other_diagonal ? -1.0f : 1.0f);
        float a = eng::deg_to_rad(30);
        eng::Vec3 p = at();
        return {p.x + d * std::cos(a) * distance, p.y - std::sin(a) * distance, 0};
    }

    eng::GameObject& place(const std::string& tag, eng::Vec3 where, eng::Vec2 size) {
        eng::GameObject& o = world->create_object("Placed" + tag);
        o.set_tag(tag);
        o.transform().set_position(where);
        auto* box = o.add_component<eng::Collider>();
        box->set_size(size);
        box->set_trigger(true);
        return o;
    }
};

// What a test puts on the slope, as the character crosses the middle.
eng::GameObject& rock_ahead(BotRun& r) {
    return r.place("Danger", r.ahead(2.0f, false), {0.4f, 0.4f});
}
eng::GameObject& star_on_the_other_diagonal(BotRun& r) {
    return r.place("Star", r.ahead(2.0f, true), {0.34f, 0.34f});
}
// A shot let go from beside the way, landing where the character is when it lands: seen where it
// flies, it misses; only where it lands tells the bot to flip in time.
eng::GameObject& shot_landing_on_the_character(BotRun& r) {
    constexpr float flight = 0.3f;
    eng::Vec3 lands = r.ahead(5.0f * flight + 0.05f, false);
    eng::GameObject& shot = r.place("Bullet", {lands.x, lands.y + 2.0f, 0}, {0.1f, 0.1f});
    auto* f = shot.add_component<dw::ShotFlight>();
    f->target = lands;
    f->flight_time = flight;
    return shot;
}
// A snowball falling onto the way from higher up the slope, onto the place the character reaches
// as it lands there: seen where it is, it lies clear of the way until too late.
eng::GameObject& snowball_falling_in(BotRun& r) {
    constexpr float meet = 2.4f / 5.0f; // seconds until the character is 2.4 units on
    eng::Vec3 there = r.ahead(2.4f, false);
    eng::Vec2 velocity{0, -4.0f};
    eng::GameObject& ball =
        r.place("Danger", {there.x, there.y - velocity.y * meet, 0}, {0.34f, 0.34f});
    ball.add_component<dw::Drift>()->velocity = velocity;
    return ball;
}

enum class Outcome { Crash, Star, Hit };

struct Sight {
    const char* name;
    eng::GameObject& (*place)(BotRun&);
    Outcome without_the_bot;
    float energy; // the character's energy when the thing is placed
};

class WhatTheBotSees : public ::testing::TestWithParam<Sight> {};

// The same run twice up to the moment the thing is placed, then one with the bot playing and one
// with nobody tapping: the difference is the bot's doing, and the run without it shows that the
// thing really lay (or did not lie) on the character's way.
TEST_P(WhatTheBotSees, AndSteersAwayOrTowards) {
    const Sight& s = GetParam();
    BotRun played, left;
    for (BotRun* r : {&played, &left}) {
        r->run_to_the_middle();
        r->health().current_health = s.energy;
        s.place(*r);
    }
    ASSERT_EQ(played.at(), left.at()) << "the two runs must match up to here";
    int stars_before = played.stars();
    float passed_y = played.ahead(2.6f, false).y;
    for (int i = 0; i < 90; ++i) {
        played.frame(true);
        left.frame(false);
    }
    EXPECT_FALSE(played.player().is_dead);
    EXPECT_LT(played.at().y, passed_y) << "the bot did not get past the place";
    switch (s.without_the_bot) {
    case Outcome::Crash:
        EXPECT_TRUE(left.player().is_dead) << "the danger was not on the character's way";
        break;
    case Outcome::Hit:
        EXPECT_EQ(left.health().current_health, s.energy - dw::Health::bullet_damage)
            << "the shot did not land on the character's way";
        // A tap or two, never the shot.
        EXPECT_GT(played.health().current_health, s.energy - dw::Health::bullet_damage);
        break;
    case Outcome::Star:
        EXPECT_EQ(left.stars(), stars_before) << "the star lay on the way without a tap";
        EXPECT_EQ(played.stars(), stars_before + 1);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Sights, WhatTheBotSees,
                         ::testing::Values(Sight{"RockAhead", rock_ahead, Outcome::Crash, 60},
                                           Sight{"SnowballFallingIn", snowball_falling_in,
                                                 Outcome::Crash, 60},
                                           Sight{"ShotLandingOnTheCharacter",
                                                 shot_landing_on_the_character, Outcome::Hit, 60},
                                           Sight{"StarOnTheOtherDiagonal",
                                                 star_on_the_other_diagonal, Outcome::Star, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every tap costs energy: with nothing to avoid or take, the bot lets the character bounce.
TEST(Autopilot, DoesNotTapOnAnEmptySlope) {
    BotRun r;
    r.run_to_the_middle();
    float energy = r.health().current_health;
    int direction = r.player().direction;
    int turns = 0;
    for (int i = 0; i < 300; ++i) {
        float x = r.at().x;
        r.frame(true);
        // A turn away from a side is the bounce; one anywhere else is a tap.
        if (r.player().direction != direction && std::abs(x) < r.player().bounce_right() - 0.2f)
            ++turns;
        direction = r.player().direction;
    }
    EXPECT_EQ(r.health().current_health, energy);
    EXPECT_EQ(turns, 0);
}

struct Ending {
    const char* name;
    bool crash; // else exhaustion
};

class AfterAGameOver : public ::testing::TestWithParam<Ending> {};

// The bot presses the game-over panel's continue button once, waits out the countdown, and the run
// goes on 20 units higher up, with energy refilled.
TEST_P(AfterAGameOver, TheBotContinuesTheRunOnce) {
    BotRun r;
    r.run_to_the_middle();
    if (GetParam().crash) {
        r.place("Danger", r.ahead(1.0f, false), {0.4f, 0.4f});
        for (int i = 0; i < 120 && !r.player().is_dead; ++i)
            r.frame(false);
    } else {
        r.health().deal_damage(r.health().current_health);
    }
    ASSERT_TRUE(r.player().is_dead);
    float dead_y = r.at().y;
    // Beyond the explosion and the 4-second countdown.
    int i = 0;
    for (; i < 900 && r.player().is_dead; ++i)
        r.frame(true);
    ASSERT_FALSE(r.player().is_dead) << "the bot did not continue";
    EXPECT_TRUE(r.player().ready_to_go);
    // One continue moves the character up once; a second press would have moved it again.
    EXPECT_NEAR(r.at().y, dead_y + 20, 0.2f);
    EXPECT_GE(r.health().current_health, r.health().max_health);
    for (int k = 0; k < 120; ++k)
        r.frame(true);
    EXPECT_FALSE(r.player().is_dead);
}

INSTANTIATE_TEST_SUITE_P(Endings, AfterAGameOver,
                         ::testing::Values(Ending{"Crash", true}, Ending{"Exhaustion", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bot draws nothing at random: two runs of one seed on the full scene are the same run.
TEST(Autopilot, PlaysTheSameRunForTheSameSeed) {
    auto play = [](BotRun& r) {
        for (int i = 0; i < 900; ++i) {
            r.bot.apply(*r.world);
            r.world->frame(1.0f / 60.0f);
        }
    };
    BotRun a, b;
    play(a);
    play(b);
    EXPECT_EQ(a.at(), b.at());
    EXPECT_EQ(a.stars(), b.stars());
    EXPECT_EQ(a.health().current_health, b.health().current_health);
    EXPECT_GT(a.stars(), 0) << "the run went nowhere";
}

} // namespace

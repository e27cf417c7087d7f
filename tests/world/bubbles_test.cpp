#include "platform/ui/ui_text.h"
#include "tests/world/hazard_fixture.h"
#include "world/bubble_generator.h"
#include "world/bubble_shield_timer.h"

#include <gtest/gtest.h>

namespace {

const char* bubble_template = R"({"objects": [
  {"name": "Bubble", "tag": "Bubble", "components": [{"type": "BubbleCTRL"},
     {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.5], "isTrigger": true}}]}]})";

struct Bubbles : ::testing::Test {
    test::HazardFixture fx;
    void SetUp() override { fx.add_template("bubble", bubble_template); }
    // A generator far from the character, so it holds still while it drops.
    void generator(float interval) {
        std::string scene = R"({"objects": [
          {"name": "Character", "tag": "Player", "position": [0, 0]},
          {"name": "Generator", "position": [2.5, 0], "components": [{"type": "BubbleGenerator",
             "fields": {"speed": 1, "stoppingDistance": 3, "retreatDistance": 2,
                        "StartTimeBtwShots": )" +
                            std::to_string(interval) + R"(, "projectile": "bubble"}}]}]})";
        scene_ = scene;
        fx.load(scene_.c_str());
    }
    // The frames (from 0) after which a bubble more than before stands in the scene.
    std::vector<int> drop_frames(int frames) {
        std::vector<int> out;
        int before = 0;
        for (int f = 0; f < frames; ++f) {
            fx.step();
            int now = fx.count_named("Bubble");
            if (now > before) out.push_back(f);
            before = now;
        }
        return out;
    }
    std::string scene_;
};

TEST_F(Bubbles, EachDropComesOneFrameAfterAWholeIntervalAndEveryFrameAtIntervalZero) {
    generator(0.125f); // two frames
    // Frame 0 sets the count to 2/16 and lowers it to 1/16, frame 1 to 0; frame 2 finds it at 0
    // and drops without subtracting; and so on: every third frame, not every second.
    EXPECT_EQ(drop_frames(9), (std::vector<int>{2, 5, 8}));
}

TEST_F(Bubbles, AnIntervalOfZeroDropsOneBubbleEveryFrame) {
    generator(0.0f);
    EXPECT_EQ(drop_frames(4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(fx.count_named("Bubble"), 4);
}

TEST_F(Bubbles, ABubbleLivesFourteenSecondsOfGameTimeAndStandsStillWhilePaused) {
    generator(100.0f);
    fx.step();
    fx.world->instantiate(*fx.scenes.find_template("bubble"), {1, 1, 0}, 0);
    fx.step();    // set-up: the 14 s start now
    fx.step(223); // 13.9375 s later
    ASSERT_EQ(fx.count_named("Bubble"), 1);
    fx.world->set_time_scale(0);
    fx.step(200);
    EXPECT_EQ(fx.count_named("Bubble"), 1);
    fx.world->set_time_scale(1);
    fx.step();
    EXPECT_EQ(fx.count_named("Bubble"), 0);
}

TEST_F(Bubbles, ATouchedBubbleSwitchedOffStaysInTheSceneInactive) {
    generator(100.0f);
    fx.step();
    eng::GameObject& b = fx.world->instantiate(*fx.scenes.find_template("bubble"), {1, 1, 0}, 0);
    fx.step();
    b.set_active(false);
    fx.step(320); // 20 s
    EXPECT_EQ(fx.count_named("Bubble"), 1);
    EXPECT_FALSE(b.active_self());
}

// The generator stays for a run that leaves casual mode, dropping nothing meanwhile.
TEST_F(Bubbles, InCasualModeTheGeneratorDropsNothingAndEveryBubbleGoesInItsSetUp) {
    fx.prefs->set_int("CasualMode", 1);
    generator(0.0f);
    fx.step(5);
    EXPECT_NE(fx.world->find("Generator"), nullptr);
    EXPECT_EQ(fx.count_named("Bubble"), 0);
    fx.prefs->set_int("CasualMode", 0);
    fx.step();
    EXPECT_EQ(fx.count_named("Bubble"), 1) << "casual mode off: it drops again";
    fx.prefs->set_int("CasualMode", 1);
    fx.step();
    EXPECT_EQ(fx.count_named("Bubble"), 0);
    fx.world->instantiate(*fx.scenes.find_template("bubble"), {1, 1, 0}, 0);
    EXPECT_EQ(fx.count_named("Bubble"), 1);
    fx.step();
    EXPECT_EQ(fx.count_named("Bubble"), 0);
}

TEST_F(Bubbles, SwitchingCasualModeOnDuringARunClearsEveryBubbleOnTheNextFrame) {
    generator(0.0625f);
    fx.step(8);
    ASSERT_GT(fx.count_named("Bubble"), 2);
    fx.prefs->set_int("CasualMode", 1);
    fx.step();
    // The generator stays and drops on, but what it drops goes as it is set up.
    EXPECT_NE(fx.world->find("Generator"), nullptr);
    EXPECT_LE(fx.count_named("Bubble"), 1);
    fx.step(3);
    EXPECT_LE(fx.count_named("Bubble"), 1);
    fx.prefs->set_int("CasualMode", 2); // only exactly 1 counts here
    fx.step(8);
    EXPECT_GT(fx.count_named("Bubble"), 2);
}

TEST_F(Bubbles, RestartRepeatsTheSetUp) {
    generator(0.125f);
    fx.step(2);
    auto& g = fx.component<dw::BubbleGenerator>("Generator");
    g.time_between_shots = 7;
    g.restart();
    EXPECT_EQ(g.time_between_shots, 0.125f);
    fx.prefs->set_int("CasualMode", 1);
    g.restart();
    fx.step();
    EXPECT_NE(fx.world->find("Generator"), nullptr);
}

// The shield display counting down from 0.2 s in frames of 1/16 s.
struct ShieldCount : ::testing::Test {
    test::HazardFixture fx;
    void SetUp() override {
        fx.load(R"({"objects": [
          {"name": "Canvas", "components": [{"type": "RectTransform"}]},
          {"name": "Shield", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
          {"name": "Count", "parent": "Canvas/Shield", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Timer", "components": [{"type": "BubbleShieldTimer",
             "fields": {"uiText": "Canvas/Shield/Count", "mainTimer": 0.2, "shieldUI": "Canvas/Shield"}}]}]})");
    }
    dw::BubbleShieldTimer& timer() { return fx.component<dw::BubbleShieldTimer>("Timer"); }
    eng::UiText& text() { return fx.component<eng::UiText>("Canvas/Shield/Count"); }
    std::vector<std::string> texts(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            fx.step();
            out.push_back(text().text);
        }
        return out;
    }
    bool shown() { return fx.object("Canvas/Shield").active_self(); }
};

TEST_F(ShieldCount, TheCountRunsFromTheStartShowsTheNegativeRemainderThenZeroAndHides) {
    // Counting from construction; the frame that passes zero writes what is left, and the next
    // one ends the count.
    EXPECT_EQ(texts(5), (std::vector<std::string>{"0.14", "0.08", "0.01", "-0.05", "0.00"}));
    EXPECT_FALSE(shown());
    EXPECT_EQ(timer().timer, 0.0f);
    EXPECT_FALSE(timer().can_count);
    EXPECT_TRUE(timer().do_once);
    // Ended: nothing more happens until a reset.
    text().set_text("untouched");
    fx.step(4);
    EXPECT_EQ(text().text, "untouched");
}

TEST_F(ShieldCount, AResetShowsTheDisplayAndStartsAgainFromTheFullTime) {
    fx.step(6);
    ASSERT_FALSE(shown());
    timer().reset_bubble_timer();
    EXPECT_TRUE(shown());
    EXPECT_EQ(texts(2), (std::vector<std::string>{"0.14", "0.08"}));
    // A reset while counting starts over.
    timer().reset_bubble_timer();
    EXPECT_EQ(texts(5), (std::vector<std::string>{"0.14", "0.08", "0.01", "-0.05", "0.00"}));
}

TEST_F(ShieldCount, WithTheDisplaySwitchedOffByACrashTheCountStillEnds) {
    fx.step(6);
    timer().reset_bubble_timer();
    fx.step();
    fx.object("Canvas/Shield").set_active(false);
    EXPECT_EQ(texts(4), (std::vector<std::string>{"0.08", "0.01", "-0.05", "0.00"}));
    EXPECT_TRUE(timer().do_once);
}

} // namespace

#include "platform/ui/ui_slider.h"
#include "tests/core/run_fixture.h"

#include <gtest/gtest.h>

namespace {

float bar(test::RunRig& rig) {
    return rig.w->find_any("Canvas/EnergyBar")->get_component<eng::UiSlider>()->value;
}

TEST(Health, PickupsAreCappedAtTheMaximumAfterTheBarHasSeenTheUncappedShare) {
    test::RunRig rig;
    rig.start();
    EXPECT_FLOAT_EQ(rig.health->current_health, 60);
    EXPECT_FLOAT_EQ(bar(rig), 1);
    rig.touch("Star");
    EXPECT_FLOAT_EQ(rig.health->current_health, 60);
    EXPECT_FLOAT_EQ(bar(rig), 70.0f / 60);
    // The continue's refill: 1, then 60 more; the next pickup brings it back to the maximum.
    rig.health->reset_max_health();
    EXPECT_FLOAT_EQ(rig.health->current_health, 61);
    EXPECT_FLOAT_EQ(bar(rig), 61.0f / 60);
    rig.touch("sugar");
    EXPECT_FLOAT_EQ(rig.health->current_health, 60);
    EXPECT_FLOAT_EQ(bar(rig), 65.0f / 60);
    std::vector<std::string> lines;
    for (auto& l : rig.w->log().lines())
        if (l.text.rfind("resethealth", 0) == 0) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"resethealth", "resethealthend"}));
}

// Below 20 the warning shows, above 20 it hides, and at exactly 20 it keeps what it had. The
// cause of the end is said once, by the exhaustion, and stays as energy moves on.
TEST(Health, TheWarningFollowsTheThresholdAndKeepsItsStateAtExactlyTwenty) {
    test::RunRig rig;
    rig.start();
    rig.start_running();
    struct Step {
        float energy;
        bool warned;
        const char* cause;
    };
    const Step steps[] = {{21, false, "Crashed!"}, {20, false, "Crashed!"},
                          {19, true, "Crashed!"},  {20, true, "Crashed!"},
                          {1, true, "Crashed!"},   {0.5f, true, "Crashed!"},
                          {0, false, "Crashed!"},  {-4, false, "Crashed!"}};
    for (const Step& s : steps) {
        rig.health->current_health = s.energy;
        rig.fx.frames(1);
        EXPECT_EQ(rig.shown("Canvas/LowEnergy"), s.warned) << s.energy;
        EXPECT_EQ(rig.shown("Canvas/LowEnergyMeter"), s.warned) << s.energy;
        EXPECT_EQ(rig.shown("Player/Sprite/Worried"), s.warned || s.energy <= 0) << s.energy;
        EXPECT_EQ(rig.text("Canvas/GameOver/Cause"), s.cause) << s.energy;
    }
    rig.tap(); // the exhaustion
    ASSERT_TRUE(rig.player->is_dead);
    for (float energy : {-6.0f, 0.5f, 30.0f}) {
        rig.health->current_health = energy;
        rig.fx.frames(1);
        EXPECT_EQ(rig.text("Canvas/GameOver/Cause"), "No Energy!") << energy;
    }
}

// A tap costs 2 once the run has started, wherever it lands; nothing before, nothing in casual
// mode (where the bar is still refreshed).
TEST(Health, TapsCostEnergyOnlyWhileRunningAndNeverInCasualMode) {
    test::RunRig rig;
    rig.start();
    rig.tap(); // the countdown's own tap is free
    EXPECT_FLOAT_EQ(rig.health->current_health, 60);
    rig.start_running();
    for (int i = 0; i < 3; ++i)
        rig.tap();
    EXPECT_FLOAT_EQ(rig.health->current_health, 54);
    EXPECT_FLOAT_EQ(bar(rig), 54.0f / 60);
    rig.w->input().key(eng::Key::Tap); // the desktop's touch
    rig.fx.frames(1);
    EXPECT_FLOAT_EQ(rig.health->current_health, 52);
    rig.w->input().key(eng::Key::TapRelease);
    rig.fx.frames(1);
    rig.health->current_health = 54;
    rig.w->set_time_scale(0); // paused: still paid for
    rig.tap();
    rig.w->set_time_scale(1);
    EXPECT_FLOAT_EQ(rig.health->current_health, 52);
    rig.prefs->set_int("CasualMode", 1);
    rig.health->current_health = 30;
    rig.tap();
    EXPECT_FLOAT_EQ(rig.health->current_health, 30);
    EXPECT_FLOAT_EQ(bar(rig), 0.5f);
}

// Exhaustion stops the character and shows the panel at once, saves progress, and does none of
// the crash's other steps. Each further tap repeats it until a refill.
TEST(Health, ExhaustionShowsThePanelAndSavesOnceHoweverManyTapsFollow) {
    test::RunRig rig;
    rig.start();
    rig.start_running();
    rig.health->current_health = 2;
    rig.tap();
    EXPECT_TRUE(rig.player->is_dead);
    EXPECT_TRUE(rig.shown("Canvas/GameOver"));
    EXPECT_FALSE(rig.shown("Canvas/Pause"));
    EXPECT_EQ(rig.text("Canvas/GameOver/Cause"), "No Energy!");
    EXPECT_EQ(rig.count("achievementSaves"), 1u);
    EXPECT_EQ(rig.count("ratingPrompts"), 1u); // asked; it shows itself only when due
    EXPECT_EQ(rig.count("cameraShakes"), 0u);
    EXPECT_EQ(rig.count("leaderboardSubmissions"), 0u);
    EXPECT_EQ(rig.count("vibrations"), 0u);
    EXPECT_EQ(rig.plays("GameOverSound"), 0);
    EXPECT_FALSE(rig.shown("Player/Explosion"));
    eng::Vec3 at = rig.w->find("Player")->transform().position();
    rig.seconds(1);
    EXPECT_EQ(rig.w->find("Player")->transform().position(), at);

    // Taps on the wreck cost energy but end nothing again.
    for (int i = 0; i < 14; ++i)
        rig.tap();
    EXPECT_EQ(rig.count("achievementSaves"), 1u);
    EXPECT_EQ(rig.count("ratingPrompts"), 1u);
    EXPECT_FLOAT_EQ(rig.health->current_health, -28);
}

TEST(Health, ABulletAtTwentyOrLessEndsTheRunByExhaustion) {
    test::RunRig rig;
    rig.start();
    rig.start_running();
    rig.health->current_health = 20;
    rig.touch("Bullet");
    EXPECT_TRUE(rig.player->is_dead);
    EXPECT_TRUE(rig.shown("Canvas/GameOver"));
    EXPECT_TRUE(rig.shown("Player/Sprite/Ouch"));
    EXPECT_EQ(rig.text("Canvas/GameOver/Cause"), "No Energy!");
    EXPECT_EQ(rig.count("leaderboardSubmissions"), 0u);
}

} // namespace

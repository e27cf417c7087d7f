/*
 * Plays a crash on the run scene through to its game-over panel, then the continue that brings the
 * character back, and checks what each leaves behind. Every test builds its own rig, starts it
 * with stored settings where they matter, and sets the run going before it touches a danger or
 * spends the last energy. Effects outside the scene, such as camera shakes, saves, submissions and
 * vibrations, are read back from the rig's record, while panels and sprites are looked up by path.
 * Time advances only as the rig steps it, so the waits are chosen to fall just before or just
 * after a routine's end.
 */
#include "platform/render/animator.h"
#include "tests/core/run_fixture.h"
#include "world/bubble_shield_timer.h"

#include <gtest/gtest.h>

namespace {

// Takes the tail of the record, so submissions made earlier do not matter. At least n entries must
// exist, or the range would begin before the vector does.
std::vector<eng::Json> last_submissions(test::RunRig& rig, size_t n) {
    std::vector<eng::Json> all = rig.record.entries("leaderboardSubmissions");
    return {all.end() - static_cast<std::ptrdiff_t>(n), all.end()};
}

// Entries compare as whole JSON objects, so a submission that was not stored, or that carries
// another field, fails the match.
eng::Json submission(int board, int64_t score) {
    return {{"board", board}, {"score", score}, {"stored", true}};
}

TEST(Crash, ADangerCrashesWithEveryStepOfTheCrashAndTheExplosionBringsThePanel) {
    test::RunRig rig;
    rig.start({{"LifeVertScore", 40}});
    rig.start_running();
    rig.touch("Star");
    rig.seconds(1.6f); // a few distance ticks
    // Read just before the danger is touched: the scores submitted below must equal this value, so
    // the distance may not tick between here and the crash.
    int run = rig.score->vert_score;
    ASSERT_GE(run, 3);
    rig.w->find_any("Canvas/Shield")->set_active(true); // a shield count still showing
    rig.touch("Danger");
    EXPECT_TRUE(rig.player->is_dead);
    EXPECT_EQ(rig.plays("GameOverSound"), 1);
    EXPECT_FALSE(rig.shown("Player/Sprite"));
    EXPECT_TRUE(rig.shown("Player/Explosion"));
    EXPECT_FALSE(rig.shown("Canvas/Shield")) << "the shield display goes";
    ASSERT_EQ(rig.count("cameraShakes"), 1u);
    EXPECT_EQ(
        rig.record.entries("cameraShakes")[0],
        eng::Json({{"magnitude", 8.0f}, {"roughness", 8.0f}, {"fadeIn", 0.1f}, {"fadeOut", 0.1f}}));
    EXPECT_EQ(rig.count("achievementSaves"), 1u);
    // Distance of the run, then stars, then lifetime distance including this run: with a run of 3
    // the scores are 3, 1 and 43.
    EXPECT_EQ(
        last_submissions(rig, 3),
        (std::vector<eng::Json>{submission(0, run), submission(1, 1), submission(2, 40 + run)}));
    EXPECT_EQ(rig.count("vibrations"), 1u);
    EXPECT_FALSE(rig.shown("Canvas/GameOver")) << "not before the explosion has played";

    // Three frames at 10 a second: the panel comes once the last one has been shown.
    auto* boom = rig.w->find("Player/Explosion")->get_component<eng::Animator>();
    // Stops on the third frame, index 2, which stays up for a tenth of a second. The panel must
    // still be hidden then, and the 0.2 seconds that follow outlast that frame.
    while (!boom->finished() && boom->current_frame() < 2)
        rig.fx.frames(1);
    EXPECT_FALSE(rig.shown("Canvas/GameOver"));
    rig.seconds(0.2f);
    EXPECT_TRUE(boom->finished());
    EXPECT_TRUE(rig.shown("Canvas/GameOver"));
    EXPECT_FALSE(rig.shown("Canvas/Pause"));
    EXPECT_EQ(rig.text("Canvas/GameOver/Cause"), "Crashed!");
    int distance = rig.score->vert_score;
    rig.seconds(2);
    EXPECT_EQ(rig.score->vert_score, distance) << "no distance while crashed";
}

// A moving danger reaching the crashed character: everything again but the sound.
TEST(Crash, ASecondDangerWhileCrashedRepeatsAllButTheSound) {
    test::RunRig rig;
    rig.start();
    rig.start_running();
    rig.touch("Danger");
    rig.seconds(1);
    rig.touch("enemytruck");
    EXPECT_EQ(rig.plays("GameOverSound"), 1);
    EXPECT_TRUE(rig.shown("Player/Explosion"));
    EXPECT_EQ(rig.count("cameraShakes"), 2u);
    EXPECT_EQ(rig.count("achievementSaves"), 2u);
    // Three boards for each of the two crashes.
    EXPECT_EQ(rig.count("leaderboardSubmissions"), 6u);
    EXPECT_EQ(rig.count("vibrations"), 2u);
}

// The boards are listed in the order of submission: run distance, stars, lifetime distance.
// vibration_off is stored unchanged under DWVibrationOn, where 1 means that no vibration is
// expected.
struct ModeCase {
    const char* name;
    int casual;
    int vibration_off;
    std::vector<int> boards;
    size_t vibrations;
};

class CrashMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CrashMode, SubmitsToTheBoardsOfTheModeAndVibratesOnlyWhenOn) {
    const ModeCase& c = GetParam();
    test::RunRig rig;
    // Both lifetime distances are seeded, with different values, so that reading or writing the
    // wrong mode's total shows up.
    rig.start({{"CasualMode", c.casual},
               {"DWVibrationOn", c.vibration_off},
               {"LifeVertScore", 500},
               {"casualLifeVertScore", 900}});
    rig.start_running();
    rig.seconds(1.1f);
    int run = rig.score->vert_score;
    ASSERT_GE(run, 2);
    rig.touch("Danger");
    // With a run of 2, casual mode submits 902 and normal mode 502.
    int life = (c.casual ? 900 : 500) + run;
    EXPECT_EQ(last_submissions(rig, 3),
              (std::vector<eng::Json>{submission(c.boards[0], run), submission(c.boards[1], 0),
                                      submission(c.boards[2], life)}));
    EXPECT_EQ(rig.prefs->get_int(c.casual ? "LifeVertScore" : "casualLifeVertScore"),
              c.casual ? 500 : 900)
        << "the other mode's lifetime distance stays";
    EXPECT_EQ(rig.count("vibrations"), c.vibrations);
}

INSTANTIATE_TEST_SUITE_P(Modes, CrashMode,
                         ::testing::Values(ModeCase{"Normal", 0, 0, {0, 1, 2}, 1},
                                           ModeCase{"Casual", 1, 0, {3, 4, 5}, 1},
                                           ModeCase{"VibrationOff", 0, 1, {0, 1, 2}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The continue: a countdown with the character hidden and still, then it comes back 20 higher,
// shielded, with 61 energy; the chaser goes back 25.
TEST(Continue, AfterACrashTheRunResumesHigherUpWithAShieldAndRefilledEnergy) {
    test::RunRig rig;
    rig.start();
    rig.start_running();
    rig.seconds(1.6f);
    rig.touch("Danger");
    rig.seconds(1);
    ASSERT_TRUE(rig.shown("Canvas/GameOver"));
    eng::Vec3 at = rig.w->find("Player")->transform().position();
    int distance = rig.score->vert_score;
    // The tap below takes this from 12 to 10, and the continue must then end at exactly 61, which
    // shows that energy is set and not added to.
    rig.health->current_health = 12;

    rig.w->find_first<dw::UiManager>()->reward_video_play();
    EXPECT_FALSE(rig.shown("Player/Explosion"));
    EXPECT_FALSE(rig.shown("Canvas/GameOver"));
    EXPECT_TRUE(rig.shown("Canvas/Pause"));
    EXPECT_TRUE(rig.shown("Canvas/Countdown"));
    EXPECT_FALSE(rig.shown("Player/Sprite"));
    rig.tap(); // paid for, and turned into one flip when it moves again
    EXPECT_FLOAT_EQ(rig.health->current_health, 10);
    // Still inside the four-second countdown; the 0.2 seconds further down carry it past the end.
    rig.seconds(3.8f);
    EXPECT_TRUE(rig.player->is_dead);
    EXPECT_EQ(rig.w->find("Player")->transform().position(), at);
    EXPECT_EQ(rig.score->vert_score, distance);
    rig.seconds(0.2f);
    EXPECT_FALSE(rig.player->is_dead);
    EXPECT_TRUE(rig.player->ready_to_go);
    EXPECT_TRUE(rig.shown("Player/Sprite"));
    EXPECT_TRUE(rig.player->bubble_shield_on);
    EXPECT_TRUE(rig.shown("Canvas/Shield"));
    EXPECT_FALSE(rig.shown("Canvas/Countdown"));
    EXPECT_FLOAT_EQ(rig.health->current_health, 61);
    EXPECT_NEAR(rig.w->find("Player")->transform().position().y, at.y + 20, 0.2);
    // The chaser stands at 6 until the continue moves it, as the casual test below shows by
    // finding it there still.
    EXPECT_FLOAT_EQ(rig.w->find("Chaser")->transform().position().y, 6 + 25);
    EXPECT_EQ(rig.stars(), 0);
    // The countdown's tap made one flip on the first movement frame, and left no guard.
    rig.fx.frames(1);
    EXPECT_FALSE(rig.player->hand_is_down);
    EXPECT_FALSE(rig.player->click_done);
    // A guard left over from the countdown would swallow this next tap, so an immediate change of
    // direction proves that it was cleared.
    int dir = rig.player->direction;
    rig.tap();
    EXPECT_EQ(rig.player->direction, -dir);
    rig.seconds(1);
    EXPECT_GT(rig.score->vert_score, distance) << "distance carries on from where it stood";
}

TEST(Continue, InCasualModeTheChaserStaysWhereItIs) {
    test::RunRig rig;
    rig.start({{"CasualMode", 1}});
    rig.start_running();
    rig.touch("Danger");
    rig.player->reward_video_completed();
    rig.seconds(4.2f);
    EXPECT_FALSE(rig.player->is_dead);
    EXPECT_FLOAT_EQ(rig.w->find("Chaser")->transform().position().y, 6);
}

// Energy stays spent over the countdown, but the run ended once: a tap then costs energy and
// brings back no panel, until the refill.
TEST(Continue, AfterAnExhaustionTapsInTheCountdownCostButNeverEndTheRunAgain) {
    test::RunRig rig;
    rig.start();
    rig.start_running();
    // Exactly the price of one tap, so the next one empties the energy and ends the run without a
    // crash.
    rig.health->current_health = 2;
    rig.tap();
    ASSERT_TRUE(rig.player->is_dead);
    rig.w->find_first<dw::UiManager>()->reward_video_play();
    EXPECT_FALSE(rig.shown("Canvas/GameOver"));
    rig.seconds(1);
    // Only the difference counts: the tap must cost 2 whatever the spent energy reads at this
    // point.
    float before = rig.health->current_health;
    rig.tap();
    EXPECT_FLOAT_EQ(rig.health->current_health, before - 2);
    EXPECT_FALSE(rig.shown("Canvas/GameOver"));
    EXPECT_TRUE(rig.shown("Canvas/Countdown"));
    // Both counts date from the exhaustion itself; a second ending caused by the tap would raise
    // them to 2.
    EXPECT_EQ(rig.count("achievementSaves"), 1u);
    EXPECT_EQ(rig.count("ratingPrompts"), 1u);
    rig.seconds(3);
    EXPECT_FALSE(rig.player->is_dead);
    EXPECT_FLOAT_EQ(rig.health->current_health, 61);
    EXPECT_FALSE(rig.shown("Canvas/GameOver")) << "the restart shows the running screen again";
    EXPECT_EQ(rig.count("cameraShakes"), 0u);
}

// The continue's shield starts even while an older one runs; the older one's end clears it early.
TEST(Continue, AnOlderShieldStillRunningEndsTheNewOneEarly) {
    test::RunRig rig;
    rig.start();
    rig.start_running();
    rig.touch("Bubble");
    rig.health->current_health = 2; // shielded, the run can still end by exhaustion
    rig.tap();
    ASSERT_TRUE(rig.player->is_dead);
    rig.player->reward_video_completed();
    // The older shield is now a little over four seconds old and the new one has only just begun.
    rig.seconds(4.1f); // the new shield is on
    EXPECT_EQ(rig.plays("CollectBubble"), 2);
    // About 10.1 seconds after the bubble, the older routine has ended, while the new shield has
    // had only about six of its ten seconds.
    rig.seconds(6);
    EXPECT_FALSE(rig.player->bubble_shield_on) << "ended by the first routine";
    // By about 14.2 seconds the second routine has ended as well, which accounts for the second
    // pop although the shield was already off.
    rig.seconds(4.1f);
    EXPECT_FALSE(rig.player->bubble_shield_on);
    EXPECT_EQ(rig.plays("BubblePop"), 2);
}

} // namespace

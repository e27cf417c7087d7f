#include "tests/core/run_fixture.h"

#include <gtest/gtest.h>

namespace {

struct ContactCase {
    const char* tag;
    int stars;         // added to the star count
    float energy;      // from 30
    const char* mood;  // the layer shown, or ""
    const char* sound; // the source played, or ""
    bool switched_off; // the touched object
    bool crashes;
};

class PlayerContact : public ::testing::TestWithParam<ContactCase> {};

// Each tag reaches both handlers of the character; at most one row of each applies.
TEST_P(PlayerContact, DoesWhatItsTagSaysAndNothingElse) {
    const ContactCase& c = GetParam();
    test::RunRig rig;
    rig.start();
    rig.start_running();
    rig.health->current_health = 30;
    eng::Ref<eng::GameObject> thing = rig.touch(c.tag);

    EXPECT_EQ(rig.stars(), c.stars);
    EXPECT_FLOAT_EQ(rig.health->current_health, c.energy);
    for (const char* mood : {"Happy", "Ouch", "Yum", "Scared"})
        EXPECT_EQ(rig.shown(std::string("Player/Sprite/") + mood), std::string(c.mood) == mood)
            << mood;
    EXPECT_EQ(rig.shown("Player/Sprite/Worried"), c.energy < 20) << "the low-energy face";
    for (const char* sound : {"Star", "DroneHit", "GameOverSound", "CollectBubble", "BubblePop"})
        EXPECT_EQ(rig.plays(sound), std::string(c.sound) == sound ? 1 : 0) << sound;
    // Used up: switched off, or gone.
    EXPECT_EQ(thing && thing->active_self(), !c.switched_off);
    EXPECT_EQ(rig.player->is_dead, c.crashes);
    EXPECT_EQ(rig.shown("Player/Explosion"), c.crashes);
    EXPECT_EQ(rig.player->bubble_shield_on, std::string(c.tag) == "Bubble");
    bool burst = std::string(c.tag) == "StarBurst";
    EXPECT_EQ(rig.player->bursts_available, burst ? 2 : 0);
    EXPECT_EQ(rig.shown("Canvas/Boost"), burst);
    if (c.stars) {
        EXPECT_EQ(rig.text("Canvas/Stars"), "1");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tags, PlayerContact,
    ::testing::Values(ContactCase{"Star", 1, 40, "Happy", "Star", true, false},
                      ContactCase{"StarBurst", 1, 40, "Happy", "Star", true, false},
                      ContactCase{"Bubble", 0, 30, "Happy", "CollectBubble", true, false},
                      ContactCase{"Bullet", 0, 10, "Ouch", "DroneHit", true, false},
                      ContactCase{"donut", 1, 38, "Yum", "", true, false},
                      ContactCase{"sugar", 1, 34, "Yum", "", true, false},
                      ContactCase{"chocolate", 1, 36, "Yum", "", true, false},
                      ContactCase{"Danger", 0, 30, "", "GameOverSound", false, true},
                      ContactCase{"enemytruck", 0, 30, "", "GameOverSound", false, true},
                      ContactCase{"CPoint", 0, 30, "", "", false, false},
                      ContactCase{"Jump", 0, 30, "", "", false, false},
                      ContactCase{"star", 0, 30, "", "", false, false}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST(PlayerContacts, SoundsPlayOnlyWhileTheSoundSettingReadsOne) {
    test::RunRig rig;
    rig.start({{"Sound", 0}});
    rig.touch("Star");
    rig.touch("Bullet");
    rig.touch("Bubble");
    rig.touch("Danger");
    for (const char* sound : {"Star", "DroneHit", "GameOverSound", "CollectBubble"})
        EXPECT_EQ(rig.plays(sound), 0) << sound;
    EXPECT_EQ(rig.stars(), 1);
}

// A second bubble while shielded is used up without extending the shield; the shield ends ten
// seconds after its own start, with the popping sound.
TEST(PlayerContacts, TheShieldLastsTenSecondsFromItsOwnStartWhateverBubblesComeAfter) {
    test::RunRig rig;
    rig.start();
    rig.touch("Bubble");
    EXPECT_TRUE(rig.shown("Player/Sprite/Bubble"));
    EXPECT_TRUE(rig.shown("Canvas/Shield"));
    rig.seconds(5);
    eng::Ref<eng::GameObject> second = rig.touch("Bubble");
    EXPECT_FALSE(second && second->active_self());
    EXPECT_TRUE(rig.shown("Player/Sprite/Happy"));
    EXPECT_EQ(rig.plays("CollectBubble"), 1);
    rig.seconds(4.9f);
    EXPECT_TRUE(rig.player->bubble_shield_on);
    EXPECT_EQ(rig.plays("BubblePop"), 0);
    rig.seconds(0.2f);
    EXPECT_FALSE(rig.player->bubble_shield_on);
    EXPECT_FALSE(rig.shown("Player/Sprite/Bubble"));
    EXPECT_EQ(rig.plays("BubblePop"), 1);
}

// Mood routines are never stopped early: the first one's end hides a layer the second showed.
TEST(PlayerContacts, ASecondMoodWithinASecondIsHiddenOneSecondAfterTheFirst) {
    test::RunRig rig;
    rig.start();
    rig.touch("Star"); // shown from the first of its two frames
    rig.seconds(0.4f);
    rig.touch("Star");
    rig.seconds(0.5f); // 0.95 s after the first
    EXPECT_TRUE(rig.shown("Player/Sprite/Happy"));
    rig.seconds(0.1f);
    EXPECT_FALSE(rig.shown("Player/Sprite/Happy")) << "hidden by the first routine";
    rig.touch("Star");
    EXPECT_TRUE(rig.shown("Player/Sprite/Happy"));
}

// Bursts do not stack; an overlapping second burst is ended first by the first one's routine.
TEST(PlayerContacts, OverlappingBurstsEachEndFiveSecondsAfterTheirOwnStart) {
    test::RunRig rig;
    rig.start();
    rig.player->speed_burst_btn();
    EXPECT_EQ(rig.player->speed_boosting, dw::Player::SpeedBurst::off)
        << "no burst without a StarBurst pickup";
    rig.touch("StarBurst");
    rig.touch("StarBurst");
    EXPECT_EQ(rig.player->bursts_available, 2);
    rig.player->speed_burst_btn();
    EXPECT_FLOAT_EQ(rig.player->current_speed(), 10);
    EXPECT_EQ(rig.player->speed_boosting, dw::Player::SpeedBurst::on);
    EXPECT_FALSE(rig.shown("Canvas/Boost"));
    EXPECT_TRUE(rig.shown("Player/Sprite/Scared"));
    rig.seconds(2);
    rig.touch("StarBurst");
    rig.player->speed_burst_btn();
    rig.seconds(2.95f);
    EXPECT_EQ(rig.player->speed_boosting, dw::Player::SpeedBurst::on);
    rig.seconds(0.1f); // five seconds after the first start
    EXPECT_EQ(rig.player->speed_boosting, dw::Player::SpeedBurst::off);
    EXPECT_FLOAT_EQ(rig.player->current_speed(), 5);
    rig.player->speed_burst_btn(); // nothing available
    rig.seconds(2);
    EXPECT_EQ(rig.player->speed_boosting, dw::Player::SpeedBurst::off);
    EXPECT_FLOAT_EQ(rig.player->current_speed(), 5);
}

} // namespace

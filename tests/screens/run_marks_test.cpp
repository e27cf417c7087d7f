/*
 * Checks three marks on the shipped run scene: the new-best label at game over, the record line on
 * the start screen and the look of the boost button. RealRunScene loads the game's scenes, stores
 * the given preferences and only then opens the run. The tests set scores and boosts directly
 * instead of playing for them, let a few frames pass so the screen can follow, and read the
 * widgets by path.
 */
#include "app/game_content.h"
#include "core/game_controller.h"
#include "core/player.h"
#include "core/score_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "screens/boost_button_look.h"
#include "screens/ui_manager.h"
#include "tests/core/run_fixture.h"

#include <gtest/gtest.h>

namespace {

// The run scene as it ships, in the whole game, with records stored before it opens.
struct RealRunScene {
    test::RunFixture fx;
    // Bound to the fixture's world, so fx has to be declared before it.
    eng::World& w = *fx.world;

    void open(std::initializer_list<std::pair<const char*, int>> stored) {
        app::load_game_scenes(fx.content);
        for (auto& [key, value] : stored)
            fx.prefs->set_int(key, value);
        fx.start_scene(1);
    }
    eng::GameObject& at(const std::string& path) {
        eng::GameObject* o = w.find_any(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    std::string text(const std::string& path) {
        return at(path).get_component<eng::UiText>()->text;
    }
};

TEST(RunScreenMarks, NewBestShowsOnlyWhenThisRunBeatsTheRecordOfItsMode) {
    struct Case {
        const char* what;
        int casual;
        int best_run, most_stars;             // the mode's records before the run
        int other_best_run, other_most_stars; // the other mode's
        int distance, stars;                  // this run's
        bool shown;
    } cases[] = {
        {"equal on both is no record", 0, 40, 7, 0, 0, 40, 7, false},
        {"one more in distance", 0, 40, 7, 0, 0, 41, 7, true},
        {"one more star", 0, 40, 7, 0, 0, 12, 8, true},
        {"short of both", 0, 40, 7, 0, 0, 39, 6, false},
        {"the first run of all beats the absent records", 0, 0, 0, 0, 0, 1, 0, true},
        {"casual run equal to the casual records", 1, 40, 7, 0, 0, 40, 7, false},
        {"casual run under the casual records, over the normal ones", 1, 40, 7, 5, 1, 30, 3, false},
        {"normal run under its records, over the casual ones", 0, 40, 7, 5, 1, 30, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RealRunScene s;
        // The mode decides which pair of keys holds the case's own records. In a casual case with
        // 40 and 5, casualHighVertScore gets 40 and HighVertScore gets 5, so a mark that read the
        // wrong mode would see 30 beat 5 and light up.
        bool casual = c.casual > 0;
        s.open({{"CasualMode", c.casual},
                {casual ? "casualHighVertScore" : "HighVertScore", c.best_run},
                {casual ? "casualHighScore" : "HighScore", c.most_stars},
                {casual ? "HighVertScore" : "casualHighVertScore", c.other_best_run},
                {casual ? "HighScore" : "casualHighScore", c.other_most_stars}});
        // The run's result is written straight into the score holders, so no run has to be played
        // to reach an exact distance.
        s.w.find_first<dw::ScoreSystem>()->vert_score = c.distance;
        dw::GameController::instance_of(s.w)->total_stars = c.stars;
        s.fx.frames(2); // the records are written as they fall; the mark compares with the old
        dw::UiManager::instance_of(s.w)->game_over();
        s.fx.frames(1);
        // True only when the label and all its parents are active, so the game-over panel itself
        // has to be open too.
        EXPECT_EQ(s.at("Canvas/GameOverPanel/Box/NewBest/Text").active_in_hierarchy(), c.shown);
    }
}

TEST(RunScreenMarks, TheStartScreenShowsTheRecordsOfTheModeChosenAndFollowsTheSwitch) {
    RealRunScene s;
    // All four records differ, so a line that mixed the two modes or swapped distance and stars
    // would show.
    s.open({{"FirstRunHintSeen", 1},
            {"HighVertScore", 120},
            {"HighScore", 14},
            {"casualHighVertScore", 300},
            {"casualHighScore", 33}});
    s.fx.frames(1);
    EXPECT_EQ(s.text("Canvas/StartHint/Card/Best"), "BEST RUN 120   MOST STARS 14");
    // No mode was stored, so this switch goes from normal to casual, and the same line must now
    // read 300 and 33.
    dw::UiManager::instance_of(s.w)->toggle_enemy();
    s.fx.frames(1);
    EXPECT_EQ(s.text("Canvas/StartHint/Card/Best"), "BEST RUN 300   MOST STARS 33");
}

TEST(RunScreenMarks, TheBoostButtonIsLitOnlyWhileABoostIsReadyAndItsWordsLeaveTheSlope) {
    RealRunScene s;
    s.open({});
    dw::Player& player = *dw::Player::instance_of(s.w);
    const dw::BoostButtonLook& look =
        *s.at("Canvas/BoostButton").get_component<dw::BoostButtonLook>();
    // Reads the colour afresh at each call, so every check sees the state after the latest frame.
    auto face = [&] { return s.at("Canvas/BoostButton").get_component<eng::UiImage>()->color; };
    s.fx.frames(1);
    EXPECT_FLOAT_EQ(face().a, look.waiting_color.a) << "no boost yet";

    player.bursts_available = 2; // a burst star was taken
    // The words are switched on by hand, since the boost is given here without taking a star.
    s.at("Canvas/BoostText").set_active(true);
    s.fx.frames(1);
    EXPECT_FLOAT_EQ(face().r, look.ready_color.r);
    EXPECT_FLOAT_EQ(face().a, look.ready_color.a);
    // Counts 60 frames to a second. If hint_seconds were 4, this would run 230 frames, 231 with
    // the one above, 9 short of the limit; the 20 that follow go 11 past it.
    s.fx.frames(static_cast<int>(look.hint_seconds * 60) - 10);
    EXPECT_TRUE(s.at("Canvas/BoostText").active_self()) << "the words stand a while";
    s.fx.frames(20);
    EXPECT_FALSE(s.at("Canvas/BoostText").active_self()) << "then leave the slope";
    EXPECT_FLOAT_EQ(face().a, look.ready_color.a) << "the button still says a boost is ready";

    // Using up the boosts must turn the button back at the next frame, with the words already
    // gone.
    player.bursts_available = 0; // used
    s.fx.frames(1);
    EXPECT_FLOAT_EQ(face().a, look.waiting_color.a);
}

} // namespace

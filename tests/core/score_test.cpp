/*
 * Plays short runs through test::RunRig and checks what they leave behind: the score on screen,
 * stored preferences, achievement increments, analytics events and the progress file. A test may
 * seed preferences in start(), gets the run moving with start_running() where distance matters,
 * then advances time by frames or seconds and compares. Distance grows by timed ticks, while
 * records, achievements and texts follow in per-frame steps, so several tests let one extra frame
 * pass before they look. increments() filters the recorded achievement calls by title.
 */
#include "tests/core/run_fixture.h"

#include <gtest/gtest.h>

namespace {

// The increments sent with this title, in order.
std::vector<int> increments(test::RunRig& rig, const std::string& title) {
    // Stays empty when the title was never sent, so callers may use size() and empty() freely, but
    // front() and back() need at least one increment.
    std::vector<int> amounts;
    for (const eng::Json& e : rig.record.entries("achievementIncrements"))
        if (e["title"] == title) amounts.push_back(e["amount"].get<int>());
    return amounts;
}

TEST(Score, DistanceTicksEveryHalfSecondWhileRunningAndABurstDoublesOnlyTheRun) {
    test::RunRig rig;
    rig.start({{"LifeVertScore", 7}});
    rig.start_running(); // four seconds of countdown: no ticks
    // One tick may already have landed by the time the run is moving, hence a bound here and a
    // baseline for the sums below.
    EXPECT_LE(rig.score->vert_score, 1);
    int before = rig.score->vert_score;
    rig.seconds(2);
    // Two seconds hold four half-second ticks worth 1 each. The lifetime total continues from the
    // seeded 7: a run score of 5 would be stored as 12.
    EXPECT_EQ(rig.score->vert_score, before + 4);
    EXPECT_EQ(rig.prefs->get_int("LifeVertScore"), 7 + rig.score->vert_score);
    rig.fx.frames(1); // the text is refreshed by the next frame's step
    EXPECT_EQ(rig.text("Canvas/Distance"), std::to_string(rig.score->vert_score));
    EXPECT_EQ(increments(rig, "Millionaire Club").size(),
              static_cast<size_t>(rig.score->vert_score));
    EXPECT_EQ(increments(rig, "500 Club").size(), static_cast<size_t>(rig.score->vert_score));

    rig.touch("StarBurst");
    rig.player->speed_burst_btn();
    // Both totals are taken after the burst begins, so ticks during touch() stay out of the sums:
    // four ticks then add 4 x 2 = 8 to the run and 4 x 1 = 4 to the lifetime.
    int run = rig.score->vert_score, life = rig.prefs->get_int("LifeVertScore");
    rig.seconds(2);
    EXPECT_EQ(rig.score->vert_score, run + 8);
    EXPECT_EQ(rig.prefs->get_int("LifeVertScore"), life + 4);

    rig.w->set_time_scale(0);
    run = rig.score->vert_score;
    rig.seconds(3);
    EXPECT_EQ(rig.score->vert_score, run) << "no ticks while paused";
}

TEST(Score, CasualTicksFeedTheCasualLifetimeAndNoClub) {
    test::RunRig rig;
    rig.start({{"CasualMode", 1}});
    rig.start_running();
    rig.seconds(2);
    // Four ticks, plus the one that may land before the two seconds begin.
    EXPECT_GE(rig.score->vert_score, 4);
    EXPECT_EQ(rig.prefs->get_int("casualLifeVertScore"), rig.score->vert_score);
    // has() tells a key that was never written from one that holds 0.
    EXPECT_FALSE(rig.prefs->has("LifeVertScore"));
    EXPECT_TRUE(increments(rig, "500 Club").empty());
    rig.fx.frames(1);
    EXPECT_EQ(rig.player->casual_new_vert_score, rig.score->vert_score);
    EXPECT_EQ(rig.player->submitted_distance, rig.score->vert_score);
}

// One mode's preference keys and record text; other_stars_key belongs to the opposite mode and
// must come through the run unchanged.
struct RecordCase {
    const char* name;
    int casual;
    const char* stars_key;
    const char* run_key;
    const char* stars_text;
    const char* other_stars_key;
};

class Records : public ::testing::TestWithParam<RecordCase> {};

// Records are replaced only by strictly greater values, in the mode in force, as soon as they are
// beaten; the other mode's records never move.
TEST_P(Records, AreReplacedOnlyByAGreaterValueOfTheModeInForce) {
    const RecordCase& c = GetParam();
    test::RunRig rig;
    // The seeds let the run first equal a record, then pass it by one: stars reach 2 and 3 against
    // 2, distance 3 and 4 against 3. The other mode's 1 is lower than the stars collected, so a
    // stray write would show.
    rig.start({{"CasualMode", c.casual}, {c.stars_key, 2}, {c.run_key, 3}, {c.other_stars_key, 1}});
    EXPECT_EQ(rig.text(c.stars_text), "2");
    rig.touch("Star");
    rig.touch("donut"); // snacks count as stars
    EXPECT_EQ(rig.prefs->get_int(c.stars_key), 2) << "equal: kept";
    rig.touch("Star");
    EXPECT_EQ(rig.prefs->get_int(c.stars_key), 3);
    EXPECT_EQ(rig.text(c.stars_text), "3");
    rig.start_running();
    // Stepping by single frames stops right at 3. The next tick is half a second off, so the extra
    // frame lets the record check see 3 without reaching 4.
    while (rig.score->vert_score < 3)
        rig.fx.frames(1);
    rig.fx.frames(1);
    EXPECT_EQ(rig.prefs->get_int(c.run_key), 3) << "equal: kept";
    while (rig.score->vert_score < 4)
        rig.fx.frames(1);
    rig.fx.frames(1);
    EXPECT_EQ(rig.prefs->get_int(c.run_key), 4);
    EXPECT_EQ(rig.prefs->get_int(c.other_stars_key), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Records,
    ::testing::Values(RecordCase{"Normal", 0, "HighScore", "HighVertScore",
                                 "Canvas/GameOver/HighScore", "casualHighScore"},
                      RecordCase{"Casual", 1, "casualHighScore", "casualHighVertScore",
                                 "Canvas/GameOver/CasualHighScore", "HighScore"}),
    [](const auto& info) { return std::string(info.param.name); });

// Thresholds are equalities: sent on every frame the value stands on one, never once passed.
TEST(Score, AchievementsCountOnlyWhileTheValueStandsExactlyOnTheirThreshold) {
    test::RunRig rig;
    rig.start();
    rig.start_running();
    rig.touch("Star");
    // touch() itself lets frames pass, so increments have already been sent and their number
    // serves as a baseline.
    size_t newbie = increments(rig, "Newbie").size();
    EXPECT_GE(newbie, 2u);
    rig.fx.frames(3);
    EXPECT_EQ(increments(rig, "Newbie").size(), newbie + 3);
    EXPECT_EQ(increments(rig, "Newbie").front(), 1);
    rig.touch("Star");
    rig.fx.frames(3);
    // Three from the frames counted above, plus one sent during the second touch() before its star
    // was counted.
    EXPECT_EQ(increments(rig, "Newbie").size(), newbie + 4) << "two stars: no more";

    // From 14, a burst steps to 16: no "Puppy" for this run.
    rig.score->vert_score = 14;
    rig.touch("StarBurst");
    rig.player->speed_burst_btn();
    // One second is two ticks worth 2 each: 14, 16, 18.
    rig.seconds(1);
    EXPECT_GT(rig.score->vert_score, 16);
    EXPECT_TRUE(increments(rig, "Puppy").empty());
    EXPECT_EQ(rig.achievements->progress("Puppy"), 0);

    // Standing on 300 (crashed there): "Expert" and the analytics event on every frame.
    rig.score->vert_score = 300;
    rig.touch("Danger");
    // The crash has ended the run, so the score stays at 300 and each of the 30 frames adds
    // exactly one increment.
    size_t expert = increments(rig, "Expert").size();
    rig.fx.frames(30);
    EXPECT_EQ(increments(rig, "Expert").size(), expert + 30);
    EXPECT_EQ(increments(rig, "Expert").back(), 300);
    EXPECT_TRUE(rig.achievements->completed("Expert"));
    std::vector<eng::Json> events = rig.record.entries("analyticsEvents");
    ASSERT_GE(events.size(), 30u);
    EXPECT_EQ(events.back(), eng::Json({{"type", "levelComplete"},
                                        {"name", "Achievement"},
                                        {"parameters", {{"score", 300}}}}));
    ASSERT_TRUE(rig.db->flush());
    // Starting from 0 makes a query that yields no row fail the check below.
    int64_t stored = 0;
    rig.db->read("SELECT COUNT(*) FROM events", {},
                 [&](const eng::SqlRow& row) { stored = row.integer(0); });
    EXPECT_EQ(stored, 1) << "a run of the same event is stored once";
}

TEST(Score, CasualModeReportsNoAchievementsAndNoAnalytics) {
    test::RunRig rig;
    rig.start({{"CasualMode", 1}});
    rig.touch("Star");
    // In normal mode one star would count for "Newbie" and 300 for "Expert", so the mode alone
    // keeps both counts at 0.
    rig.score->vert_score = 300;
    rig.fx.frames(5);
    EXPECT_EQ(rig.count("achievementIncrements"), 0u);
    EXPECT_EQ(rig.count("analyticsEvents"), 0u);
}

// The progress file is written at each run end, crash or exhaustion.
TEST(Score, TheProgressFileIsWrittenAtEveryRunEnd) {
    test::RunRig rig;
    rig.start();
    rig.start_running();
    rig.touch("Star");
    std::string file = rig.achievements->file_path();
    // Flushing first means a write already requested would be on disk, which gives the absence of
    // the file its meaning.
    ASSERT_TRUE(rig.achievements->flush());
    EXPECT_FALSE(std::filesystem::exists(eng::path_from_utf8(file))) << "nothing before the end";
    rig.touch("Danger");
    ASSERT_TRUE(rig.achievements->flush());
    eng::Json saved = eng::Json::parse(test::read_file(eng::path_from_utf8(file)));
    EXPECT_EQ(saved["achievementProgressList"][0], eng::Json({{"id", 1}, {"value", 1}}));
    EXPECT_EQ(saved["achievementProgressList"].size(), 26u);

    rig.player->reward_video_completed();
    rig.seconds(4.5f);
    // The reward continues the same run with its stars kept: 1 from before the crash plus 24 gives
    // the 25 expected for id 2.
    for (int i = 0; i < 24; ++i)
        rig.touch("Star");
    // One point of health less one of damage leaves none, the second way for a run to end.
    rig.health->current_health = 1;
    rig.health->deal_damage(1); // exhausted
    ASSERT_TRUE(rig.achievements->flush());
    saved = eng::Json::parse(test::read_file(eng::path_from_utf8(file)));
    EXPECT_EQ(saved["achievementProgressList"][1], eng::Json({{"id", 2}, {"value", 25}}));
}

} // namespace

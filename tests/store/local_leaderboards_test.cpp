/*
 * Checks score boards kept in a database file, mostly by submitting through one store, letting its
 * scope end, and asking a second store on the same path. What the first answers comes from the
 * running launch; what the second answers must have reached the file. Scores, players and times
 * are chosen so that a wrong order, a mixed-up board or a lost row changes the result.
 */
#include "platform/store/local_leaderboards.h"
#include "tests/store/open_store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<eng::LeaderboardRow>;

// Each submission a minute after the one before, from 2024-05-01 12:30:05.
struct TickingClock {
    // Counts the calls, so a row's time tells which submission made it, provided the clock is
    // asked once for each.
    int minutes = 0;
    std::chrono::system_clock::time_point operator()() {
        return test::fixed_instant() + std::chrono::minutes(minutes++);
    }
};

// The stored text for the clock's given tick: minute 0 is 12:30:05 and minute 30 carries over to
// 13:00:05. Holds below minute 690, where the day would end.
std::string at_minute(int minute) {
    char text[32];
    std::snprintf(text, sizeof text, "2024-05-01T%02d:%02d:05Z", 12 + (30 + minute) / 60,
                  (30 + minute) % 60);
    return text;
}

TEST(LocalLeaderboards, TopTenIsBestFirstWithTiesInSubmissionOrderAndSurvivesReopening) {
    test::TempDir tmp;
    const std::filesystem::path file = tmp.path() / "driftwell.db";
    // A submission's place in this list is its minute. Twelve scores compete for ten places, so 0
    // and -2 drop out; 5000000000 does not fit in 32 bits.
    const std::vector<std::pair<std::int64_t, std::string>> submissions{
        {40, "ann"}, {7, "bob"},  {90, "ann"}, {40, "bob"}, {1, "cy"},  {5000000000, "cy"},
        {13, "ann"}, {-2, "bob"}, {40, "cy"},  {66, "bob"}, {0, "ann"}, {12, "cy"}};
    // The three scores of 40 came at minutes 0, 3 and 8 and keep that order.
    const Rows expected{{5000000000, "cy", at_minute(5)}, {90, "ann", at_minute(2)},
                        {66, "bob", at_minute(9)},        {40, "ann", at_minute(0)},
                        {40, "bob", at_minute(3)},        {40, "cy", at_minute(8)},
                        {13, "ann", at_minute(6)},        {12, "cy", at_minute(11)},
                        {7, "bob", at_minute(1)},         {1, "cy", at_minute(4)}};
    {
        test::OpenStore store(file);
        eng::LocalLeaderboards boards(store.db, TickingClock{});
        for (auto& [score, player] : submissions)
            boards.submit(1, score, player);
        // The thirteenth submission, at minute 12, goes to another board and must not show on
        // board 1, where it would rank second.
        boards.submit(2, 1000, "ann");
        EXPECT_EQ(boards.top(1, 10), expected);
        EXPECT_EQ(boards.top(1, 3), Rows(expected.begin(), expected.begin() + 3));
        EXPECT_TRUE(store.db.flush());
    }
    test::OpenStore store(file);
    // No ticking clock this time: the expected times can only come from the file.
    eng::LocalLeaderboards boards(store.db);
    EXPECT_EQ(boards.top(1, 10), expected);
    EXPECT_EQ(boards.top(2, 10), (Rows{{1000, "ann", at_minute(12)}}));
    EXPECT_TRUE(boards.top(0, 10).empty());
    EXPECT_TRUE(boards.top(1, 0).empty());
}

TEST(LocalLeaderboards, BestIsThePlayersHighestScoreOnThatBoardOnly) {
    test::TempDir tmp;
    const std::filesystem::path file = tmp.path() / "driftwell.db";
    {
        test::OpenStore store(file);
        eng::LocalLeaderboards boards(store.db);
        // Both scores are negative, so a best that started from zero would show up as wrong.
        boards.submit(3, -5, "ann");
        boards.submit(3, -9, "ann");
        boards.submit(4, 80, "ann");
        EXPECT_EQ(boards.best(3, "ann"), -5);
    }
    test::OpenStore store(file);
    eng::LocalLeaderboards boards(store.db);
    EXPECT_EQ(boards.best(3, "ann"), -5);
    EXPECT_EQ(boards.best(4, "ann"), 80);
    // A player or a board without scores gives no value, which differs from a best of 0.
    EXPECT_EQ(boards.best(3, "bob"), std::nullopt);
    EXPECT_EQ(boards.best(5, "ann"), std::nullopt);
}

TEST(LocalLeaderboards, MemoryHoldsOnlyTheBestRowsButEveryScoreCountsForBest) {
    test::TempDir tmp;
    const std::filesystem::path file = tmp.path() / "driftwell.db";
    // Scores run from 0 to n - 1, twenty more than are kept, so the lowest kept one is 20.
    const int n = eng::LocalLeaderboards::kept + 20;
    {
        test::OpenStore store(file);
        eng::LocalLeaderboards boards(store.db);
        for (int i = 0; i < n; ++i)
            boards.submit(0, i, i == 0 ? "low" : "p");
        EXPECT_EQ(boards.top(0, n).size(), static_cast<size_t>(eng::LocalLeaderboards::kept));
        EXPECT_EQ(boards.top(0, n).back().score, 20);
    }
    test::OpenStore store(file);
    eng::LocalLeaderboards boards(store.db);
    Rows top = boards.top(0, n);
    ASSERT_EQ(top.size(), static_cast<size_t>(eng::LocalLeaderboards::kept));
    EXPECT_EQ(top.front().score, n - 1);
    EXPECT_EQ(top.back().score, 20);
    // The only score of "low" fell off the board long ago, yet its best is still found after
    // reopening.
    EXPECT_EQ(boards.best(0, "low"), 0);
}

// Runs that end again and again (a crash repeated while crashed submits every time) leave the
// database the same size: the best rows of each board and each player's best, nothing more.
TEST(LocalLeaderboards, TheDatabaseKeepsOnlyTheRowsTheScreenShowsAndEachPlayersBest) {
    test::TempDir tmp;
    const std::filesystem::path file = tmp.path() / "driftwell.db";
    const int kept = eng::LocalLeaderboards::kept;
    {
        test::OpenStore store(file);
        eng::LocalLeaderboards boards(store.db);
        // Every later score on this board is at least 100, so this row can survive only as its
        // player's best.
        boards.submit(1, 3, "low");
        for (int i = 0; i < 1000; ++i) {
            // Scores cycle through 0 to 36, so the top score comes back 27 times in the 1000
            // rounds, as ties.
            boards.submit(0, i % 37, "p");
            boards.submit(1, 100 + i % 5, "q");
        }
        EXPECT_TRUE(store.db.flush());
        // Counts rows in the database itself, past the boards' own view, hence the flush before
        // it. The -1 remains if the query yields no row.
        auto rows_of = [&](int board) {
            std::int64_t n = -1;
            store.db.read("SELECT COUNT(*) FROM scores WHERE board = ?1", {std::int64_t{board}},
                          [&](const eng::SqlRow& row) { n = row.integer(0); });
            return n;
        };
        // The best of "p" is already among the kept rows, so it adds none.
        EXPECT_EQ(rows_of(0), kept);
        EXPECT_EQ(rows_of(1), kept + 1) << "the lone low score is its player's best";
    }
    test::OpenStore store(file);
    eng::LocalLeaderboards boards(store.db);
    Rows top = boards.top(0, kept);
    ASSERT_EQ(top.size(), static_cast<size_t>(kept));
    EXPECT_EQ(top.front().score, 36);
    EXPECT_EQ(boards.best(1, "low"), 3);
    EXPECT_EQ(boards.best(1, "q"), 104);
}

} // namespace

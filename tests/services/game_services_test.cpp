#include "platform/engine/platform_record.h"
#include "platform/services/board_client.h"
#include "platform/services/game_services.h"
#include "platform/store/local_leaderboards.h"
#include "platform/ui/overlays/leaderboards_screen.h"
#include "tests/store/open_store.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/overlays/overlay_probe.h"

#include <gtest/gtest.h>

namespace {

// Members are built top to bottom, and later ones are initialised from earlier ones, so their
// order matters. Destruction runs the other way: services goes first and the temporary directory
// last, after the store inside it.
struct ServicesFixture {
    test::TempDir dir;
    test::OpenStore store{dir.path() / "driftwell.db"};
    eng::LocalLeaderboards boards{store.db, test::fixed_instant};
    eng::LeaderboardsScreen screen;
    eng::PlatformRecord record;
    eng::GameServices services{boards,
                               screen,
                               record,
                               store.log,
                               {"Longest Run", "Most Stars", "Life Distance", "Casual Longest Run",
                                "Casual Most Stars", "Casual Life Distance"},
                               "alice"};
};

TEST(GameServices, SignsInTheLocalPlayerAndSaysSo) {
    ServicesFixture f;
    std::vector<bool> heard;
    f.services.sign_in([&](bool ok) { heard.push_back(ok); });
    // Comparing the whole list shows that the callback ran exactly once, and before sign_in
    // returned.
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(f.services.signed_in());
    EXPECT_EQ(f.record.entries("signIn").at(0),
              (eng::Json{{"player", "alice"}, {"success", true}}));
}

// The screen shows each board's best ten, best first, with the day of each score and the
// player's own best, which may sit below the ten.
TEST(GameServices, LeaderboardsScreenShowsTheStoredBoards) {
    ServicesFixture f;
    for (int i = 1; i <= 12; ++i)
        f.boards.submit(0, 1000 + i * 10, "bob" + std::to_string(i));
    f.services.submit_score(5, 0);
    f.services.submit_score(9000000000LL, 1); // wider than 32 bits
    f.services.submit_score(40, 1);
    f.boards.submit(2, 77, "carol");

    f.services.show_leaderboards();
    ASSERT_TRUE(f.screen.is_open());
    const auto& views = f.screen.boards();
    ASSERT_EQ(views.size(), 6u);
    EXPECT_EQ(views[3].name, "Casual Longest Run");

    ASSERT_EQ(views[0].top.size(), 10u);
    EXPECT_EQ(views[0].top.front().score, 1120);
    EXPECT_EQ(views[0].top.front().player, "bob12");
    EXPECT_EQ(views[0].top.back().score, 1030);
    EXPECT_EQ(views[0].top.front().date, "2024-05-01");
    EXPECT_EQ(views[0].own_best, 5);

    EXPECT_EQ(views[1].own_best, 9000000000LL);
    EXPECT_EQ(views[1].top.size(), 2u);
    EXPECT_EQ(views[2].own_best, std::nullopt);
    EXPECT_TRUE(views[5].top.empty());

    eng::UiDrawList list;
    f.screen.draw(list, eng::Screen{});
    std::string texts = test::all_texts(list);
    EXPECT_NE(texts.find("|LONGEST RUN|"), std::string::npos) << texts;
    EXPECT_NE(texts.find("|1 / 6|"), std::string::npos) << texts;
    EXPECT_NE(texts.find("bob12|1120|2024-05-01|"), std::string::npos) << texts;
    EXPECT_NE(texts.find("YOUR BEST: 5"), std::string::npos) << texts;
    f.screen.previous_page();
    list.clear();
    f.screen.draw(list, eng::Screen{});
    EXPECT_NE(test::all_texts(list).find("NO SCORES YET"), std::string::npos);
    EXPECT_NE(test::all_texts(list).find("YOUR BEST: -"), std::string::npos);
}

// The record of an opening says what the shared pages showed, so that a dump tells who the
// player saw; with no shared boards it stays as it was.
TEST(GameServices, RecordsWhatTheSharedBoardsShowed) {
    ServicesFixture f;
    f.services.show_leaderboards();
    EXPECT_EQ(f.record.entries("leaderboardScreen").at(0),
              (eng::Json{{"boards", 6}, {"player", "alice"}}));

    eng::BoardClient::Settings settings;
    settings.url = "http://127.0.0.1:1"; // nothing answers: the boards were never fetched
    settings.outbox = f.dir.path() / "outbox.db";
    settings.player = "alice";
    eng::BoardClient client(settings);
    f.services.share_boards(&client);
    f.services.show_leaderboards();
    f.services.share_boards(nullptr);
    eng::Json shown = f.record.entries("leaderboardScreen").at(1);
    EXPECT_EQ(shown["boards"], 13);
    ASSERT_EQ(shown["shared"].size(), 7u) << shown.dump();
    EXPECT_EQ(shown["shared"][0], (eng::Json{{"name", "Longest Run"},
                                             {"rows", eng::Json::array()},
                                             {"ownBest", nullptr},
                                             {"ownRank", nullptr}}));
    EXPECT_EQ(shown["shared"][6]["name"], "Today's run");
}

TEST(GameServices, AScoreForABoardThatDoesNotExistIsRefused) {
    ServicesFixture f;
    // With six boards the valid indices are 0 to 5. These two sit just outside either end, and the
    // 5 submitted next is the last one accepted.
    for (int board : {-1, 6})
        f.services.submit_score(50, board);
    f.services.submit_score(50, 5);
    for (int board = 0; board < 6; ++board)
        EXPECT_EQ(f.boards.top(board, 10).size(), board == 5 ? 1u : 0u) << board;
    auto entries = f.record.entries("leaderboardSubmissions");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (eng::Json{{"board", -1}, {"score", 50}, {"stored", false}}));
    EXPECT_EQ(entries[2], (eng::Json{{"board", 5}, {"score", 50}, {"stored", true}}));
    EXPECT_TRUE(f.store.logged("no leaderboard 6"));
}

// Each crash of a continued run submits again; a board keeps one row of the run, its best, and
// an earlier run's row alike in every column (same score, player and second) is left alone.
// Before any run has begun, every submission keeps its own row.
TEST(GameServices, ABoardKeepsOneRowPerRunItsBest) {
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "driftwell.db";
    using Scores = std::vector<int64_t>;
    auto scores = [](const eng::LocalLeaderboards& boards, int board) {
        Scores out;
        for (const eng::LeaderboardRow& row : boards.top(board, 10))
            out.push_back(row.score);
        return out;
    };
    {
        test::OpenStore store(file);
        eng::LocalLeaderboards boards{store.db, test::fixed_instant};
        eng::LeaderboardsScreen screen;
        eng::PlatformRecord record;
        eng::GameServices services{boards, screen, record, store.log, {"a", "b"}, "alice"};
        services.submit_score(30, 0); // no run begun: rows of their own
        services.submit_score(30, 0);
        services.begin_run();
        for (int64_t score : {30, 55, 40, 70})
            services.submit_score(score, 0);
        services.submit_score(5, 1);
        services.submit_score(5, 1);
        services.begin_run(); // the next run has rows of its own
        services.submit_score(20, 0);
        services.submit_score(25, 0);
        EXPECT_EQ(scores(boards, 0), (Scores{70, 30, 30, 25}));
        EXPECT_EQ(scores(boards, 1), (Scores{5}));
        EXPECT_EQ(record.count("leaderboardSubmissions"), 10u) << "every submission is sent";
        EXPECT_TRUE(store.db.flush());
    }
    test::OpenStore store(file);
    eng::LocalLeaderboards boards{store.db};
    EXPECT_EQ(scores(boards, 0), (Scores{70, 30, 30, 25}));
    EXPECT_EQ(scores(boards, 1), (Scores{5}));
}

} // namespace

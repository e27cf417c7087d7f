/*
 * Checks that the places read around a player agree with the board itself, once on SQLite and once
 * on PostgreSQL. The suite's parameter picks the backend in open(). The test fills one board,
 * reads it whole from the top, and holds every standing and every window around a player against
 * that list.
 */
#include "server/board_store.h"
#include "server/tests/board_fixture.h"

#include <gtest/gtest.h>

namespace board_test {
namespace {

using board::BoardStore;

class BoardStoreTest : public ::testing::TestWithParam<std::string> {
  protected:
    std::unique_ptr<BoardStore> open() {
        if (GetParam() == "sqlite")
            return std::make_unique<BoardStore>(
                board::open_database("sqlite:" + (folder_.path() / "b.db").string()));
        postgres_ = std::make_unique<PostgresCluster>();
        if (!postgres_->running()) return nullptr;
        return std::make_unique<BoardStore>(board::open_database(postgres_->address()));
    }
    TempFolder folder_;
    // Stays null on SQLite. The store is a local of the test, so it is destroyed before the
    // cluster and the folder it works in.
    std::unique_ptr<PostgresCluster> postgres_;
};

// The places around a player, read from both sides of the player's own, are the same rows with
// the same ranks as the board read from the top, ties (in the order they were reached) included.
TEST_P(BoardStoreTest, PlacesAroundAPlayerMatchTheBoardFromTheTop) {
    auto store = open();
    // open() returns null only after making postgres_, so the message can read it.
    ASSERT_TRUE(store) << postgres_->error();
    const int players = 40;
    std::vector<std::int64_t> ids;
    for (int i = 0; i < players; ++i) {
        ids.push_back(store->add_player("p" + std::to_string(i), "h" + std::to_string(i), 0).id);
        std::int64_t run = store->start_run(ids.back(), 0, "2027-01-01");
        board::Submission s;
        s.digest = "d" + std::to_string(i);
        s.player = ids.back();
        s.mode = "normal";
        s.ranked = true;
        // Scores repeat every ten players and times every three: players 0, 10, 20 and 30 all
        // score 0, at 1000, 1001, 1002 and 1000, so 0 and 30 tie in both.
        s.at_ms = 1000 + (i % 3); // several equal scores reached at equal times too
        board::Submission earlier;
        ASSERT_EQ(store->record(s, "", run, {{"0", (i * 7) % 10, false}}, earlier),
                  BoardStore::Recorded::stored);
    }
    std::vector<board::Standing> all = store->top("0", players);
    ASSERT_EQ(all.size(), static_cast<size_t>(players));
    for (int n : {1, 5, 10}) {
        for (std::int64_t id : ids) {
            auto own = store->standing("0", id);
            ASSERT_TRUE(own);
            EXPECT_EQ(all[static_cast<size_t>(own->rank - 1)].player, id);
            std::vector<board::Standing> near = store->around("0", *own, n);
            ASSERT_FALSE(near.empty());
            bool has_self = false;
            for (const board::Standing& s : near) {
                ASSERT_GE(s.rank, 1);
                EXPECT_EQ(s.player, all[static_cast<size_t>(s.rank - 1)].player)
                    << "rank " << s.rank << " around player " << id << ", n " << n;
                has_self |= s.player == id;
            }
            EXPECT_TRUE(has_self);
            // At most n / 2 places come from above and the rest from below, so only the bottom of
            // the board gives short windows: for n 10, rank 1 gives min(10, 0 + 40) = 10 and rank
            // 40 gives min(10, 5 + 1) = 6.
            EXPECT_EQ(near.size(), static_cast<size_t>(std::min<std::int64_t>(
                                       n, std::min<std::int64_t>(n / 2, own->rank - 1) + players -
                                              own->rank + 1)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, BoardStoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace board_test

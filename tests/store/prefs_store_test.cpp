#include "tests/store/open_store.h"
#include "tests/support/temp_dir.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(PrefsStore, AnEmptyStoreGivesEveryDefault) {
    test::TempDir tmp;
    test::OpenStore store(tmp.path() / "driftwell.db");
    EXPECT_EQ(store.prefs.get_int("Sound", 1), 1);
    EXPECT_EQ(store.prefs.get_int("HighScore"), 0);
    EXPECT_FALSE(store.prefs.has("Sound"));
    EXPECT_TRUE(store.prefs.all().empty());
    EXPECT_TRUE(store.db.persistent());
    EXPECT_FALSE(store.db.moved_aside());
}

TEST(PrefsStore, WritesAreSeenAtOnceAndSurviveReopeningInANewFolder) {
    test::TempDir tmp;
    const std::filesystem::path file = tmp.awkward() / "driftwell.db";
    const std::vector<std::pair<std::string, int>> expected{
        {"CasualMode", 0}, {"HighScore", INT_MAX}, {"Sound", 0}, {"ünicode key", INT_MIN}};
    {
        test::OpenStore store(file);
        store.prefs.set_int("Sound", 1);
        store.prefs.set_int("HighScore", 7);
        store.prefs.set_int("Sound", 0); // overwrites
        store.prefs.set_int("HighScore", INT_MAX);
        store.prefs.set_int("ünicode key", INT_MIN);
        store.prefs.set_int("CasualMode", 0);
        EXPECT_EQ(store.prefs.get_int("Sound", 1), 0);
        EXPECT_TRUE(store.prefs.has("CasualMode"));
        EXPECT_EQ(store.prefs.all(), expected);
        EXPECT_TRUE(store.db.flush());
    }
    test::OpenStore again(file);
    EXPECT_EQ(again.prefs.all(), expected);
    EXPECT_TRUE(again.log.lines().empty());
}

// A key in a fixed slot is the same preference as its name: a slot read before any write is
// not a write, and either path sees what the other wrote, also across a reopening.
TEST(PrefsStore, AFixedSlotAndItsNameAreOnePreference) {
    test::TempDir tmp;
    const std::filesystem::path file = tmp.path() / "driftwell.db";
    const eng::PrefsStore::FixedKey sound{"Sound", 3}, score{"HighScore", 0}, hat{"Hat", 1};
    {
        test::OpenStore store(file);
        store.prefs.set_int("HighScore", 5); // by name before its slot is first used
        EXPECT_EQ(store.prefs.get_int(score), 5);
        EXPECT_EQ(store.prefs.get_int(sound, 1), 1); // absent: the default, and still absent
        EXPECT_FALSE(store.prefs.has("Sound"));
        EXPECT_EQ(store.prefs.all(), (std::vector<std::pair<std::string, int>>{{"HighScore", 5}}));
        store.prefs.set_int(sound, 0);
        store.prefs.set_int(score, 9);
        store.prefs.set_int(hat, 0); // the default's value is still written
        EXPECT_EQ(store.prefs.get_int("Sound", 1), 0);
        EXPECT_EQ(store.prefs.get_int("HighScore"), 9);
        store.prefs.set_int("Sound", 4); // by name after its slot is in use
        EXPECT_EQ(store.prefs.get_int(sound), 4);
        EXPECT_TRUE(store.db.flush());
    }
    test::OpenStore again(file);
    const std::vector<std::pair<std::string, int>> expected{
        {"Hat", 0}, {"HighScore", 9}, {"Sound", 4}};
    EXPECT_EQ(again.prefs.all(), expected);
    EXPECT_EQ(again.prefs.get_int(sound), 4);
    EXPECT_EQ(again.prefs.get_int(hat, 7), 0);
}

TEST(PrefsStore, AFixedSlotBeyondTheStoresIsRefusedWithItsName) {
    test::TempDir tmp;
    test::OpenStore store(tmp.path() / "driftwell.db");
    const eng::PrefsStore::FixedKey far{"Far", eng::PrefsStore::fixed_slots};
    try {
        store.prefs.set_int(far, 1);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Far"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(store.prefs.has("Far"));
}

TEST(PrefsStore, QuittingWithoutAnExplicitFlushKeepsEveryWrite) {
    test::TempDir tmp;
    {
        test::OpenStore store(tmp.path() / "driftwell.db");
        for (int i = 0; i < 500; ++i)
            store.prefs.set_int("LifeVertScore", i + 1);
    }
    test::OpenStore again(tmp.path() / "driftwell.db");
    EXPECT_EQ(again.prefs.get_int("LifeVertScore"), 500);
}

// Far more writes in a burst than the hand-over holds before the writer comes round, across
// keys and a flush: each key keeps its last value, whichever way the writes went.
TEST(PrefsStore, ABurstOfWritesLongerThanTheHandOverKeepsTheLastValueOfEachKey) {
    test::TempDir tmp;
    const char* keys[] = {"Sound", "HighScore", "Hat"};
    {
        test::OpenStore store(tmp.path() / "driftwell.db");
        for (int i = 0; i < 6000; ++i) {
            store.prefs.set_int(keys[i % 3], i);
            if (i == 3000) {
                EXPECT_TRUE(store.db.flush());
            }
        }
        EXPECT_TRUE(store.db.flush());
        store.prefs.set_int("Sound", -1); // after the last flush, on the way out
    }
    test::OpenStore again(tmp.path() / "driftwell.db");
    EXPECT_EQ(again.prefs.all(), (std::vector<std::pair<std::string, int>>{
                                     {"Hat", 5999}, {"HighScore", 5998}, {"Sound", -1}}));
}

TEST(PrefsStore, RowsThatAreNotIntegersAreIgnoredAndTheRestIsRead) {
    test::TempDir tmp;
    {
        test::OpenStore store(tmp.path() / "driftwell.db");
        store.prefs.set_int("Sound", 0);
        store.db.write("INSERT INTO prefs(key, value) VALUES('AdsId', 'text')", {});
        store.db.write("INSERT INTO prefs(key, value) VALUES('Huge', 4294967296)", {});
    }
    test::OpenStore again(tmp.path() / "driftwell.db");
    EXPECT_EQ(again.prefs.all(), (std::vector<std::pair<std::string, int>>{{"Sound", 0}}));
    EXPECT_TRUE(again.logged("AdsId"));
    EXPECT_TRUE(again.logged("Huge"));
    EXPECT_FALSE(again.db.moved_aside());
}

TEST(Database, FlushReportsAFailedWriteOnceAndLogsIt) {
    test::TempDir tmp;
    test::OpenStore store(tmp.path() / "driftwell.db");
    store.db.write("INSERT INTO no_such_table VALUES(1)", {});
    store.prefs.set_int("Sound", 0);
    EXPECT_FALSE(store.db.flush());
    EXPECT_TRUE(store.logged("no_such_table"));
    store.prefs.set_int("Sound", 1);
    EXPECT_TRUE(store.db.flush());

    test::OpenStore again(tmp.path() / "driftwell.db");
    EXPECT_EQ(again.prefs.get_int("Sound", 7), 1) << "a failed statement loses only itself";
}

} // namespace

#include "tests/store/open_store.h"
#include "tests/support/temp_dir.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

TEST(PrefsStore, AnEmptyStoreGivesEveryDefault) {
    test::TempDir tmp;
    test::OpenStore store(tmp.path() / "driftwell.db");
    // A missing key gives the caller's default, or 0 when none is passed, and asking does not
    // create it.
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
    // Listed by key, not in the order written; "ü" sorts last because its UTF-8 bytes are above
    // ASCII. The values include both ends of the int range.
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
    // A clean reopening has nothing to report, so any line in the log fails the test.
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

// A key's writes by name and through its fixed slot, mixed, with the writer looking (a flush)
// at different moments or not at all before the store closes: the file and the store both end
// with the last value written, and the key is listed once. The writer sees every slot, so a
// value by name it has not yet taken must never land after the same key's newer one.
TEST(PrefsStore, WritesByNameAndThroughTheSlotMixedKeepTheLastValue) {
    const eng::PrefsStore::FixedKey score{"HighScore", 2};
    struct Step {
        enum Kind { by_name, by_slot, read_slot, read_name, flush } kind;
        int value = 0;
    };
    using S = Step;
    struct Case {
        const char* what;
        int in_file; // HighScore at opening, or none when negative
        std::vector<Step> steps;
        int expected;
    };
    const Case cases[] = {
        {"by name then slot, one look", -1, {{S::by_name, 1}, {S::by_slot, 2}}, 2},
        {"by name then slot, a look before any read",
         -1,
         {{S::by_name, 1}, {S::by_slot, 2}, {S::flush}},
         2},
        {"from the file, by name then slot, a look",
         7,
         {{S::by_name, 1}, {S::by_slot, 2}, {S::flush}, {S::by_slot, 3}},
         3},
        {"by name, look, slot", -1, {{S::by_name, 1}, {S::flush}, {S::by_slot, 2}}, 2},
        {"slot then by name", -1, {{S::by_slot, 2}, {S::by_name, 3}}, 3},
        {"slot, name read, slot", -1, {{S::by_slot, 2}, {S::read_name}, {S::by_slot, 4}}, 4},
        {"slot read first, by name, slot",
         -1,
         {{S::read_slot}, {S::by_name, 1}, {S::by_slot, 5}},
         5},
        {"from the file, slot, one look", 7, {{S::by_slot, 8}}, 8},
        {"from the file, by name, slot", 7, {{S::by_name, 1}, {S::by_slot, 9}}, 9},
        {"from the file, by name, slot read", 7, {{S::by_name, 6}, {S::read_slot}}, 6},
        {"set back before the look", 7, {{S::by_slot, 1}, {S::by_slot, 7}}, 7},
        {"set back after a look", 7, {{S::by_slot, 1}, {S::flush}, {S::by_slot, 7}}, 7},
        {"by name after a look, slot after another",
         7,
         {{S::by_name, 1}, {S::flush}, {S::by_slot, 2}, {S::flush}, {S::by_name, 3}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir tmp;
        const std::filesystem::path file = tmp.path() / "driftwell.db";
        if (c.in_file >= 0) {
            test::OpenStore before(file);
            before.prefs.set_int("HighScore", c.in_file);
        }
        {
            test::OpenStore store(file);
            for (const Step& step : c.steps) {
                switch (step.kind) {
                case S::by_name:
                    store.prefs.set_int("HighScore", step.value);
                    break;
                case S::by_slot:
                    store.prefs.set_int(score, step.value);
                    break;
                case S::read_slot:
                    store.prefs.get_int(score);
                    break;
                case S::read_name:
                    store.prefs.get_int("HighScore");
                    break;
                case S::flush:
                    EXPECT_TRUE(store.db.flush());
                    break;
                }
            }
            EXPECT_EQ(store.prefs.get_int(score), c.expected);
            EXPECT_EQ(store.prefs.get_int("HighScore"), c.expected);
            EXPECT_EQ(store.prefs.all(),
                      (std::vector<std::pair<std::string, int>>{{"HighScore", c.expected}}));
        }
        test::OpenStore again(file);
        EXPECT_EQ(again.prefs.get_int("HighScore"), c.expected);
    }
}

// Written through its slot only, a key is found by name, listed and kept like any other.
TEST(PrefsStore, AKeyWrittenOnlyThroughItsSlotIsFoundByNameAndKept) {
    test::TempDir tmp;
    const eng::PrefsStore::FixedKey hat{"Hat", 5}, scarf{"Scarf", 6};
    {
        test::OpenStore store(tmp.path() / "driftwell.db");
        store.prefs.set_int(hat, 3);
        store.prefs.set_int(scarf, 0);
        EXPECT_TRUE(store.prefs.has("Hat"));
        EXPECT_EQ(store.prefs.get_int("Scarf", 9), 0);
        EXPECT_EQ(store.prefs.all(),
                  (std::vector<std::pair<std::string, int>>{{"Hat", 3}, {"Scarf", 0}}));
    }
    test::OpenStore again(tmp.path() / "driftwell.db");
    EXPECT_EQ(again.prefs.all(),
              (std::vector<std::pair<std::string, int>>{{"Hat", 3}, {"Scarf", 0}}));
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
        // No flush follows: closing the store has to write out whatever is still waiting.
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
            // Keys take turns by i % 3, so the last writes are 5997 to "Sound", 5998 to
            // "HighScore" and 5999 to "Hat".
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

// Writes through slots and by name while the writer takes and commits batch after batch beside
// them: whatever moment each look falls on, the store and the file end with each key's last
// value, however it was written.
TEST(PrefsStore, WritesWhileTheWriterLooksKeepTheLastValueOfEachKey) {
    test::TempDir tmp;
    const eng::PrefsStore::FixedKey score{"HighScore", 2}, sound{"Sound", 1};
    int last_score = 0, last_sound = 0, last_hat = 0;
    {
        test::OpenStore store(tmp.path() / "driftwell.db");
        store.prefs.set_int("HighScore", -1); // by name first: the slot's first write moves it
        std::uint64_t before = store.db.settled_writes();
        for (int i = 0; store.db.settled_writes() < before + 12; ++i) {
            switch (i % 5) {
            case 0:
                store.prefs.set_int(score, last_score = i);
                break;
            case 1:
                store.prefs.set_int(sound, last_sound = i);
                break;
            case 2:
                store.prefs.set_int("HighScore", last_score = -i);
                break;
            case 3:
                store.prefs.set_int("Sound", last_sound = -i);
                break;
            case 4:
                store.prefs.set_int("Hat", last_hat = i);
                break;
            }
        }
        EXPECT_EQ(store.prefs.get_int(score), last_score);
        EXPECT_EQ(store.prefs.get_int(sound), last_sound);
    }
    test::OpenStore again(tmp.path() / "driftwell.db");
    EXPECT_EQ(again.prefs.all(),
              (std::vector<std::pair<std::string, int>>{
                  {"Hat", last_hat}, {"HighScore", last_score}, {"Sound", last_sound}}));
}

TEST(PrefsStore, RowsThatAreNotIntegersAreIgnoredAndTheRestIsRead) {
    test::TempDir tmp;
    {
        test::OpenStore store(tmp.path() / "driftwell.db");
        store.prefs.set_int("Sound", 0);
        // Plain SQL gets past set_int, which takes only an int. The second value is 2 to the power
        // of 32: an integer to SQLite, but too large for an int, and 0 if cut to 32 bits.
        store.db.write("INSERT INTO prefs(key, value) VALUES('AdsId', 'text')", {});
        store.db.write("INSERT INTO prefs(key, value) VALUES('Huge', 4294967296)", {});
    }
    test::OpenStore again(tmp.path() / "driftwell.db");
    EXPECT_EQ(again.prefs.all(), (std::vector<std::pair<std::string, int>>{{"Sound", 0}}));
    EXPECT_TRUE(again.logged("AdsId"));
    EXPECT_TRUE(again.logged("Huge"));
    // Unusable rows are skipped and logged by key; they do not make the whole file count as
    // damaged.
    EXPECT_FALSE(again.db.moved_aside());
}

TEST(Database, FlushReportsAFailedWriteOnceAndLogsIt) {
    test::TempDir tmp;
    test::OpenStore store(tmp.path() / "driftwell.db");
    // The failure surfaces at the flush, which answers for the writes before it.
    store.db.write("INSERT INTO no_such_table VALUES(1)", {});
    store.prefs.set_int("Sound", 0);
    EXPECT_FALSE(store.db.flush());
    EXPECT_TRUE(store.logged("no_such_table"));
    store.prefs.set_int("Sound", 1);
    // The earlier failure has been reported, so this flush answers only for what came since.
    EXPECT_TRUE(store.db.flush());

    // Opened while the first store is still open, so the value must already be in the file. A lost
    // row would give the default 7, a lost second write 0.
    test::OpenStore again(tmp.path() / "driftwell.db");
    EXPECT_EQ(again.prefs.get_int("Sound", 7), 1) << "a failed statement loses only itself";
}

} // namespace

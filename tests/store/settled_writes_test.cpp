#include "platform/store/background_file_writer.h"
#include "tests/store/open_store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// The counts the browser build watches to know when the data directory has changed: by the time
// a flush returns, they cover every write asked for, failed ones included.
TEST(SettledWrites, TheDatabaseCountsEveryStatementTheWriterFinished) {
    test::TempDir tmp;
    test::OpenStore store(tmp.path() / "driftwell.db");
    ASSERT_TRUE(store.db.flush());
    std::uint64_t before = store.db.settled_writes();
    store.db.write("INSERT OR REPLACE INTO prefs(key, value) VALUES (?, ?)", {"A", int64_t{1}});
    store.db.write("INSERT OR REPLACE INTO prefs(key, value) VALUES (?, ?)", {"B", int64_t{2}});
    store.db.write("INSERT INTO no_such_table VALUES (1)", {});
    EXPECT_FALSE(store.db.flush());
    EXPECT_EQ(store.db.settled_writes(), before + 3);
    EXPECT_TRUE(store.db.flush());
    EXPECT_EQ(store.db.settled_writes(), before + 3);
}

TEST(SettledWrites, TheFileWriterCountsWritesTakenOverByLaterOnes) {
    test::TempDir tmp;
    eng::BackgroundFileWriter writer(tmp.path() / "folder", tmp.path() / "folder" / "file.json");
    EXPECT_EQ(writer.settled_writes(), 0u);
    writer.write("{\"a\":1}");
    writer.write("{\"a\":2}");
    writer.write("{\"a\":3}");
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(writer.settled_writes(), 3u);
    // A write that cannot reach the disk is settled too: a folder stands where the file goes.
    eng::BackgroundFileWriter blocked(tmp.path(), tmp.path() / "folder");
    blocked.write("{}");
    EXPECT_FALSE(blocked.flush());
    EXPECT_EQ(blocked.settled_writes(), 1u);
}

} // namespace

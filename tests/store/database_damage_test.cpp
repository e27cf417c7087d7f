/*
 * Opens the SQLite store over files that are damaged, foreign, usable but incomplete, or on a disk
 * that refuses writes, and checks what happens to the file and to the run. A damaged file is
 * renamed with a timestamp and a fresh store takes its place, while a sound one is kept even when
 * nothing can be written. Most tests close a store by ending its scope and open the path again,
 * since that shows what reached the disk. The store's fixed clock makes the names of moved files
 * predictable.
 */
#include "platform/store/local_leaderboards.h"
#include "tests/store/failing_disk.h"
#include "tests/store/open_store.h"
#include "tests/support/temp_dir.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Goes to SQLite directly, so a test can make tables the store itself would not. A failed ASSERT
// leaves this function alone, not the test that called it.
void run_sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(eng::utf8_of(file).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

std::string garbage() {
    std::string bytes;
    // The same bytes on every run: 11, 48, 85 and so on. As 37 is odd, the sequence goes through
    // all 256 byte values before it repeats.
    for (int i = 0; i < 4096; ++i)
        bytes.push_back(static_cast<char>((i * 37 + 11) % 256));
    return bytes;
}

// A store that was fine until its second half was lost.
void truncated_store(const std::filesystem::path& file) {
    {
        // The scope closes the store so that its writes are in the file before its length is
        // measured and halved.
        test::OpenStore store(file);
        for (int i = 0; i < 3000; ++i)
            store.prefs.set_int("key " + std::to_string(i), i);
    }
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, IsMovedAsideKeptWholeAndReplacedByAFreshStore) {
    test::TempDir tmp;
    const std::filesystem::path file = tmp.awkward() / "driftwell.db";
    std::filesystem::create_directories(file.parent_path());
    GetParam().make(file);
    // A folder has no bytes to compare, so a fixed text stands for it; if a file were found in its
    // place, the comparison would fail.
    auto content = [](const std::filesystem::path& p) {
        return std::filesystem::is_directory(p) ? std::string("(a folder)") : test::read_file(p);
    };
    const std::string original = content(file);
    {
        test::OpenStore store(file);
        // An ASSERT, since the next line reads the optional and must not run when it is empty.
        ASSERT_TRUE(store.db.moved_aside());
        const std::filesystem::path moved = *store.db.moved_aside();
        // The suffix is the fixed clock's time, 12:30:05 UTC on 1 May 2024.
        EXPECT_EQ(moved.filename().string(), "driftwell.db.damaged-20240501T123005Z");
        EXPECT_EQ(content(moved), original);
        EXPECT_TRUE(store.logged("moved it to " + eng::utf8_of(moved)));
        EXPECT_TRUE(store.prefs.all().empty());
        EXPECT_TRUE(store.db.persistent());
        store.prefs.set_int("Sound", 0);
    }
    test::OpenStore again(file);
    EXPECT_FALSE(again.db.moved_aside());
    // The default of 1 differs from the 0 written to the replacement, so a store that had lost the
    // write would fail here.
    EXPECT_EQ(again.prefs.get_int("Sound", 1), 0);
}

// Damage here includes well-formed databases whose tables do not fit. One wrong table is enough:
// the scores case has a proper prefs table and is still moved aside whole, as is a database that
// holds nothing but another program's table.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStore,
    ::testing::Values(
        DamageCase{"Garbage", [](auto& f) { test::write_file(f, garbage()); }},
        DamageCase{"TextFile", [](auto& f) { test::write_file(f, "Sound=1\n"); }},
        DamageCase{"Truncated", truncated_store},
        DamageCase{"PrefsOfAnotherShape",
                   [](auto& f) { run_sql(f, "CREATE TABLE prefs(name TEXT, v REAL)"); }},
        DamageCase{"ScoresOfAnotherShape",
                   [](auto& f) {
                       run_sql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT "
                                  "NULL); CREATE TABLE scores(board INTEGER, score TEXT)");
                   }},
        DamageCase{"AnotherProgramsDatabase",
                   [](auto& f) { run_sql(f, "CREATE TABLE photos(id INTEGER PRIMARY KEY)"); }},
        DamageCase{"AFolder", [](auto& f) { std::filesystem::create_directory(f); }},
        // SQLite would open it read-only, and no launch could ever store anything again.
        DamageCase{"AWriteVersionSqliteCannotWrite",
                   [](auto& f) {
                       run_sql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT "
                                  "NULL); INSERT INTO prefs VALUES('HighScore', 12)");
                       std::string bytes = test::read_file(f);
                       // Byte 18 of an SQLite header is the write version. Changing it alone
                       // leaves the rows readable, so the file would look sound until the first
                       // write.
                       bytes[18] = static_cast<char>(0xfd);
                       test::write_file(f, bytes);
                   }},
        DamageCase{"ALinkToNothing",
                   [](auto& f) {
                       // The link's target lies in a folder that does not exist, so following it
                       // could not even create a file.
                       std::filesystem::create_symlink(f.parent_path() / "gone" / "other.db", f);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// SQLite would follow the link and make its file wherever it led.
TEST(DamagedStore, ALinkToNothingIsMovedAsideNotFollowed) {
    test::TempDir tmp;
    const std::filesystem::path file = tmp.path() / "driftwell.db";
    const std::filesystem::path target = tmp.path() / "outside.db";
    std::filesystem::create_symlink(target, file);
    {
        test::OpenStore store(file);
        // The write gives the store a reason to make its file, which would show up at the link's
        // target had the link been followed.
        store.prefs.set_int("Sound", 0);
    }
    // symlink_status looks at the name itself without following it, so anything at all standing
    // there would be noticed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.path() / "driftwell.db.damaged-20240501T123005Z"));
}

// SQLite opens no file whose full name is longer than its limit: the run goes on in memory, and
// the log says why in words a player can act on.
TEST(Store, ADataDirectoryPathTooLongForSqliteIsNamedAsTheReason) {
    test::TempDir tmp;
    std::filesystem::path folder = tmp.path();
    // Six names of 90 letters with their separators add 546 bytes to the path, while each name
    // stays within the usual limit of 255 for a single one.
    for (int i = 0; i < 6; ++i)
        folder /= std::string(90, static_cast<char>('a' + i));
    std::filesystem::create_directories(folder);
    test::OpenStore store(folder / "driftwell.db");
    EXPECT_FALSE(store.db.persistent());
    // Either wording is accepted, as the reason may be given in two ways.
    EXPECT_TRUE(store.logged("is too long") || store.logged("bytes long"))
        << store.log.lines()[0].text;
    EXPECT_TRUE(store.logged("choose a data directory with a shorter path"));
    store.prefs.set_int("Sound", 0);
    // Succeeds although nothing goes to disk: in memory the write counts as done, and the value
    // can be read back below.
    EXPECT_TRUE(store.db.flush());
    EXPECT_EQ(store.prefs.get_int("Sound", 1), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "driftwell.db"));
}

// A first launch makes its file on the writer thread; a file in the data folder's place means
// none can be made. A flush with nothing queued still waits for that verdict and logs it once.
TEST(Store, AFirstLaunchThatCannotMakeItsFileSaysSoByTheFirstFlush) {
    test::TempDir tmp;
    test::write_file(tmp / "data", "not a folder\n");
    test::OpenStore store(tmp / "data" / "driftwell.db");
    // Has to come before the log and persistent() are looked at, because the writer thread decides
    // the outcome and may not have reached it yet. The flush itself still returns true, since the
    // store goes on in memory.
    EXPECT_TRUE(store.db.flush());
    ASSERT_EQ(store.log.lines().size(), 1u);
    EXPECT_TRUE(store.logged("cannot be written")) << store.log.lines()[0].text;
    EXPECT_TRUE(store.logged("in memory"));
    EXPECT_FALSE(store.db.persistent());
    EXPECT_EQ(test::read_file(tmp / "data"), "not a folder\n");
}

TEST(DamagedStore, AnEarlierDamagedCopyIsNeverOverwrittenAndItsJournalsGoAlongside) {
    test::TempDir tmp;
    const std::filesystem::path file = tmp.path() / "driftwell.db";
    const std::filesystem::path first = tmp.path() / "driftwell.db.damaged-20240501T123005Z";
    // The fixed clock gives both moves the same timestamp, so the second name is already taken and
    // gets -2 added.
    const std::filesystem::path second = tmp.path() / "driftwell.db.damaged-20240501T123005Z-2";
    test::write_file(file, "first");
    { test::OpenStore store(file); }
    test::write_file(file, "second");
    // SQLite finds a journal by the database's name plus a suffix. One left behind would lie
    // beside the fresh store and could be taken for its own, so it has to move along.
    test::write_file(tmp.path() / "driftwell.db-journal", "journal of the second");
    test::write_file(tmp.path() / "driftwell.db-wal", "log of the second");
    test::OpenStore store(file);
    EXPECT_EQ(store.db.moved_aside(), second);
    EXPECT_EQ(test::read_file(first), "first");
    EXPECT_EQ(test::read_file(second), "second");
    // The journal's suffix follows the -2, which keeps it paired with the copy it belongs to.
    EXPECT_EQ(test::read_file(tmp.path() / "driftwell.db.damaged-20240501T123005Z-2-journal"),
              "journal of the second");
    EXPECT_EQ(test::read_file(tmp.path() / "driftwell.db.damaged-20240501T123005Z-2-wal"),
              "log of the second");
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "driftwell.db-journal"));
}

struct UsableCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    // What the store must read from the file; left empty when the file holds no preferences.
    std::vector<std::pair<std::string, int>> prefs;
};

class UsableStore : public ::testing::TestWithParam<UsableCase> {};

TEST_P(UsableStore, IsKeptAndGainsTheMissingTables) {
    test::TempDir tmp;
    const std::filesystem::path file = tmp.path() / "driftwell.db";
    GetParam().make(file);
    test::OpenStore store(file);
    EXPECT_FALSE(store.db.moved_aside());
    EXPECT_TRUE(store.log.lines().empty());
    EXPECT_EQ(store.prefs.all(), GetParam().prefs);
    eng::LocalLeaderboards boards(store.db);
    // Needs the scores table, which neither file has, so the successful flush below shows that
    // opening the store added it.
    boards.submit(0, 5, "me");
    EXPECT_TRUE(store.db.flush());
}

// SQLite takes a file of no bytes as a new, empty database, so the empty file counts as usable and
// not as damaged.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsableStore,
    ::testing::Values(UsableCase{"EmptyFile", [](auto& f) { test::write_file(f, ""); }, {}},
                      UsableCase{"PrefsOnly",
                                 [](auto& f) {
                                     run_sql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value "
                                                "INTEGER NOT NULL); INSERT INTO prefs "
                                                "VALUES('HighScore', 12)");
                                 },
                                 {{"HighScore", 12}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A sound store on a disk that cannot take writes (full, or read-only) is no damage: what it holds
// is read, nothing is moved aside, the run goes on in memory saying so once, and the file gets
// everything once the disk takes writes again.
struct FailingDiskCase {
    const char* name;
    // The SQLite result code with which the disk refuses writes.
    int failure;
    bool recovers; // the disk takes writes again before the store closes
    std::function<void(const std::filesystem::path&)> before; // on the stored file, disk still fine
};

class SoundStoreOnAFailingDisk : public ::testing::TestWithParam<FailingDiskCase> {};

TEST_P(SoundStoreOnAFailingDisk, IsReadKeptAndWrittenOnceTheDiskAllows) {
    const FailingDiskCase& c = GetParam();
    test::TempDir tmp;
    const std::filesystem::path file = tmp.path() / "driftwell.db";
    {
        test::OpenStore store(file);
        store.prefs.set_int("HighScore", 12);
        store.prefs.set_int("Sound", 1);
    }
    // An empty std::function throws when called, and most cases leave this one empty.
    if (c.before) c.before(file);
    {
        // Declared before the store, so it is destroyed after it: the store still closes under the
        // disk's last setting, working again or failing.
        test::FailingDisk disk;
        disk.fail_with(c.failure);
        test::OpenStore store(file);
        // Read from the file while writes already fail, so opening must not depend on a write
        // succeeding.
        EXPECT_EQ(store.prefs.get_int("HighScore"), 12);
        EXPECT_FALSE(store.db.moved_aside());
        // The last round leaves Sound at 4 % 2 = 0 and LifeVertScore at 5. The result of flush is
        // not looked at here; what matters is that five refused attempts are logged once.
        for (int i = 0; i < 5; ++i) {
            store.prefs.set_int("Sound", i % 2);
            store.prefs.set_int("LifeVertScore", i + 1);
            store.db.flush();
        }
        EXPECT_FALSE(store.db.persistent());
        size_t said = std::count_if(
            store.log.lines().begin(), store.log.lines().end(), [](const eng::Log::Line& l) {
                return l.text.find("cannot be written") != std::string::npos;
            });
        EXPECT_EQ(said, 1u) << "said once, however many writes wait";
        // Set just before the scope ends, so the store's closing is the moment when the waiting
        // writes can reach the file.
        if (c.recovers) disk.fail_with(SQLITE_OK);
    }
    for (auto& e : std::filesystem::directory_iterator(tmp.path()))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
    test::OpenStore again(file);
    EXPECT_TRUE(again.log.lines().empty()) << again.log.lines().front().text;
    EXPECT_EQ(again.prefs.get_int("HighScore"), 12);
    // After recovery the last value, 0, is found; otherwise the file still has the 1 stored while
    // the disk was fine. The default of 7 would show a lost key.
    EXPECT_EQ(again.prefs.get_int("Sound", 7), c.recovers ? 0 : 1);
    // First set while the disk was failing, so without recovery the key is absent and reads as 0.
    EXPECT_EQ(again.prefs.get_int("LifeVertScore"), c.recovers ? 5 : 0);
}

// The last case drops a table first, so the store wants to write while it is still opening; even
// then the failure must not pass for damage.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundStoreOnAFailingDisk,
    ::testing::Values(FailingDiskCase{"FullThenFreed", SQLITE_FULL, true, {}},
                      FailingDiskCase{"FullThroughout", SQLITE_FULL, false, {}},
                      FailingDiskCase{"ReadOnlyThenWritable", SQLITE_READONLY, true, {}},
                      FailingDiskCase{"FailingWhileTheDiskErrs", SQLITE_IOERR_WRITE, true, {}},
                      // Opening adds the tables an older version lacked: that write fails too.
                      FailingDiskCase{"FullWithATableMissing", SQLITE_FULL, true,
                                      [](auto& f) { run_sql(f, "DROP TABLE rating_prompt"); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

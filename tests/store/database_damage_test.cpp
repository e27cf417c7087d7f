#include "platform/store/local_leaderboards.h"
#include "tests/store/open_store.h"
#include "tests/support/temp_dir.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

void run_sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(eng::utf8_of(file).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

std::string garbage() {
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes.push_back(static_cast<char>((i * 37 + 11) % 256));
    return bytes;
}

// A store that was fine until its second half was lost.
void truncated_store(const std::filesystem::path& file) {
    {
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
    const std::string original = test::read_file(file);
    {
        test::OpenStore store(file);
        ASSERT_TRUE(store.db.moved_aside());
        const std::filesystem::path moved = *store.db.moved_aside();
        EXPECT_EQ(moved.filename().string(), "driftwell.db.damaged-20240501T123005Z");
        EXPECT_EQ(test::read_file(moved), original);
        EXPECT_TRUE(store.logged("moved it to " + eng::utf8_of(moved)));
        EXPECT_TRUE(store.prefs.all().empty());
        EXPECT_TRUE(store.db.persistent());
        store.prefs.set_int("Sound", 0);
    }
    test::OpenStore again(file);
    EXPECT_FALSE(again.db.moved_aside());
    EXPECT_EQ(again.prefs.get_int("Sound", 1), 0);
}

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
                   [](auto& f) { run_sql(f, "CREATE TABLE photos(id INTEGER PRIMARY KEY)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStore, AnEarlierDamagedCopyIsNeverOverwrittenAndItsJournalsGoAlongside) {
    test::TempDir tmp;
    const std::filesystem::path file = tmp.path() / "driftwell.db";
    const std::filesystem::path first = tmp.path() / "driftwell.db.damaged-20240501T123005Z";
    const std::filesystem::path second = tmp.path() / "driftwell.db.damaged-20240501T123005Z-2";
    test::write_file(file, "first");
    { test::OpenStore store(file); }
    test::write_file(file, "second");
    test::write_file(tmp.path() / "driftwell.db-journal", "journal of the second");
    test::write_file(tmp.path() / "driftwell.db-wal", "log of the second");
    test::OpenStore store(file);
    EXPECT_EQ(store.db.moved_aside(), second);
    EXPECT_EQ(test::read_file(first), "first");
    EXPECT_EQ(test::read_file(second), "second");
    EXPECT_EQ(test::read_file(tmp.path() / "driftwell.db.damaged-20240501T123005Z-2-journal"),
              "journal of the second");
    EXPECT_EQ(test::read_file(tmp.path() / "driftwell.db.damaged-20240501T123005Z-2-wal"),
              "log of the second");
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "driftwell.db-journal"));
}

struct UsableCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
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
    boards.submit(0, 5, "me");
    EXPECT_TRUE(store.db.flush());
}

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

} // namespace

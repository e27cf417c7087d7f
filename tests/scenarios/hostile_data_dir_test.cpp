// The game on data folders that fight back: read-only, full, a file in the folder's place, a
// store another program holds. Each time the run goes on, says so once, loses nothing already
// stored, and (where the trouble passes during the run) writes what the run changed.
#include "tests/support/run_binary.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/mount.h>

namespace {

using nlohmann::json;

json stored_prefs(const std::filesystem::path& db_file) {
    sqlite3* db = nullptr;
    json prefs = json::object();
    if (sqlite3_open_v2(db_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, "SELECT key, value FROM prefs",
            [](void* out, int, char** v, char**) {
                (*static_cast<json*>(out))[v[0]] = std::stoi(v[1]);
                return 0;
            },
            &prefs, nullptr);
    sqlite3_close(db);
    return prefs;
}

// A first launch on `data`, then values stored as earlier runs would have left them.
void stored_before(const std::filesystem::path& data) {
    ASSERT_EQ(
        test::run_driftwell({"--headless", "--frames", "2", "--data-dir", data.string()}).exit_code,
        0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "driftwell.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT OR REPLACE INTO prefs VALUES('Sound', 0), ('HighScore', 41), "
                           "('CasualMode', 0)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

size_t log_lines_with(const json& dump, const std::string& text) {
    size_t n = 0;
    for (auto& line : dump["platform"]["log"])
        n += line["text"].get<std::string>().find(text) != std::string::npos;
    return n;
}

bool anything_damaged(const std::filesystem::path& dir) {
    for (auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.path().filename().string().find("damaged") != std::string::npos) return true;
    return false;
}

// A small file system of its own, mounted for the test's length; needs root.
struct SmallDisk {
    std::filesystem::path at;
    bool mounted = false;
    explicit SmallDisk(std::filesystem::path where) : at(std::move(where)) {
        std::filesystem::create_directories(at);
        mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    bool read_only(bool on) const {
        unsigned long flags = MS_REMOUNT | (on ? MS_RDONLY : 0);
        return ::mount("tmpfs", at.c_str(), "tmpfs", flags, "size=256k") == 0;
    }
    ~SmallDisk() {
        if (mounted) ::umount(at.c_str());
    }
};

// One run on `data` that switches casual mode on at frame 10 and shows its state at frame 20;
// `meanwhile` then mends the trouble (or not), and a quit signal ends the run as quitting does.
struct TroubledRun {
    test::RunResult result;
    json running; // the state at frame 20
    json end;     // the state at exit
};

TroubledRun run_through(const test::TempDir& dir, const std::filesystem::path& data,
                        const std::function<void()>& mend) {
    test::write_file(dir / "script.txt", "10 tap Canvas/StartHint/CasualSwitch\n20 dump " +
                                             (dir / "running.json").string() + "\n");
    TroubledRun run;
    run.result = test::run_driftwell(
        {"--headless", "--scene", "1", "--frames", "100000000", "--data-dir", data.string(),
         "--script", (dir / "script.txt").string(), "--dump", (dir / "end.json").string()},
        {}, [&](int pid) {
            test::wait_for_file(pid, dir / "running.json");
            mend();
            ::kill(pid, SIGTERM);
        });
    run.running = json::parse(test::read_file(dir / "running.json"), nullptr, false);
    run.end = json::parse(test::read_file(dir / "end.json"), nullptr, false);
    return run;
}

// The run went on with what was stored, and the file holds it and the run's change.
void expect_kept_and_written(const TroubledRun& run, const std::filesystem::path& data) {
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
    EXPECT_EQ(run.running["prefs"]["HighScore"], 41);
    EXPECT_EQ(run.running["prefs"]["CasualMode"], 1);
    json stored = stored_prefs(data / "driftwell.db");
    EXPECT_EQ(stored["HighScore"], 41);
    EXPECT_EQ(stored["Sound"], 0);
    EXPECT_EQ(stored["CasualMode"], 1) << "the run's change never reached the file";
}

TEST(HostileDataFolder, ReadOnlyRunsOnWithTheStoredValuesAndWritesOnceItCan) {
    test::TempDir dir("read-only");
    SmallDisk disk(dir / "disk");
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a small file system here";
    const std::filesystem::path data = disk.at / "data";
    ASSERT_NO_FATAL_FAILURE(stored_before(data));
    const std::string before = test::read_file(data / "driftwell.db");
    ASSERT_TRUE(disk.read_only(true));
    TroubledRun run = run_through(dir, data, [&] {
        EXPECT_EQ(test::read_file(data / "driftwell.db"), before) << "written on a read-only disk";
        disk.read_only(false);
    });
    expect_kept_and_written(run, data);
    EXPECT_EQ(log_lines_with(run.end, "cannot be written"), 1u) << run.end["platform"]["log"];
    EXPECT_FALSE(anything_damaged(disk.at));
}

TEST(HostileDataFolder, FullRunsOnWithTheStoredValuesAndWritesOnceThereIsRoom) {
    test::TempDir dir("full");
    SmallDisk disk(dir / "disk");
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a small file system here";
    const std::filesystem::path data = disk.at / "data";
    ASSERT_NO_FATAL_FAILURE(stored_before(data));
    {
        std::ofstream fill(disk.at / "fill", std::ios::binary);
        std::string block(4096, '\0');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())))
            ;
    }
    TroubledRun run = run_through(dir, data, [&] { std::filesystem::remove(disk.at / "fill"); });
    expect_kept_and_written(run, data);
    EXPECT_EQ(log_lines_with(run.end, "cannot be written"), 1u) << run.end["platform"]["log"];
    EXPECT_FALSE(anything_damaged(disk.at));
}

TEST(HostileDataFolder, AFileInTheFoldersPlaceIsLeftAloneAndTheRunKeepsItsDataInMemory) {
    test::TempDir dir("data-file");
    const std::filesystem::path data = dir / "data";
    test::write_file(data, "not a folder\n");
    TroubledRun run = run_through(dir, data, [] {});
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
    EXPECT_EQ(run.running["prefs"]["CasualMode"], 1);
    EXPECT_EQ(log_lines_with(run.end, "in memory"), 1u) << run.end["platform"]["log"];
    EXPECT_EQ(test::read_file(data), "not a folder\n");
    EXPECT_FALSE(anything_damaged(dir.path()));
}

// Another program holds the store for the whole run: the run goes on with defaults, and the
// file, and every value in it, is left as it was. (A lock that ends during the run does not
// bring the run's changes to the file: the run never read the file's values to merge them.)
TEST(HostileDataFolder, AStoreHeldByAnotherProgramIsLeftWhole) {
    test::TempDir dir("locked");
    const std::filesystem::path data = dir / "data";
    ASSERT_NO_FATAL_FAILURE(stored_before(data));
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((data / "driftwell.db").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    TroubledRun run = run_through(dir, data, [] {});
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
    EXPECT_EQ(run.running["prefs"]["CasualMode"], 1);
    EXPECT_EQ(log_lines_with(run.end, "in use by another program"), 1u)
        << run.end["platform"]["log"];
    json stored = stored_prefs(data / "driftwell.db");
    EXPECT_EQ(stored["HighScore"], 41);
    EXPECT_EQ(stored["Sound"], 0);
    EXPECT_FALSE(anything_damaged(dir.path()));
}

} // namespace

// The game on data folders that fight back: read-only, full, a file in the folder's place, a
// store another program holds. Each time the run goes on, says so once, loses nothing already
// stored, and (where the trouble passes during the run) writes what the run changed.
#include "platform/store/data_folder_lock.h"
#include "tests/support/run_binary.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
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

// Every row of every table of a store, to compare two stores value by value.
json stored_tables(const std::filesystem::path& db_file) {
    sqlite3* db = nullptr;
    json tables = json::object();
    if (sqlite3_open_v2(db_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return tables;
    std::vector<std::string> names;
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name",
        [](void* out, int, char** v, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(v[0]);
            return 0;
        },
        &names, nullptr);
    for (const std::string& name : names) {
        json rows = json::array();
        sqlite3_exec(
            db, ("SELECT * FROM \"" + name + "\" ORDER BY 1, 2").c_str(),
            [](void* out, int n, char** v, char**) {
                json row = json::array();
                for (int i = 0; i < n; ++i)
                    row.push_back(v[i] ? json(v[i]) : json());
                static_cast<json*>(out)->push_back(row);
                return 0;
            },
            &rows, nullptr);
        tables[name] = rows;
    }
    sqlite3_close(db);
    return tables;
}

// Every file under `folder` but the store (compared by its values) and the lock, with its bytes.
std::map<std::string, std::string> files_under(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        std::string name = std::filesystem::relative(e.path(), folder).string();
        if (!e.is_regular_file() || name.starts_with("driftwell.db") || name == "driftwell.lock")
            continue;
        files[name] = test::read_file(e.path());
    }
    return files;
}

// The dump less what only the second game on a folder says: its log and its notice.
json without_notices(json dump) {
    dump["platform"].erase("log");
    dump["platform"].erase("toasts");
    return dump;
}

std::vector<std::string> bot_run(const std::filesystem::path& data, uint64_t seed,
                                 const std::filesystem::path& dump,
                                 const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {
        "--headless",         "--scene",     "1",        "--seed",
        std::to_string(seed), "--autoplay",  "--frames", "2400",
        "--data-dir",         data.string(), "--dump",   dump.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Two games on one data folder: the second, started while the first plays, is told so at once,
// plays in memory, and writes nothing; the first keeps every value it would have kept alone.
TEST(HostileDataFolder, ASecondGameOnTheFolderPlaysInMemoryAndTheFirstLosesNothing) {
    test::TempDir dir("two-games");
    const std::filesystem::path shared = dir / "shared", alone = dir / "alone",
                                empty = dir / "empty";
    ASSERT_NO_FATAL_FAILURE(stored_before(shared));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((shared / "driftwell.db").c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "UPDATE prefs SET value = 240 WHERE key = 'HighScore'", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    std::filesystem::copy(shared, alone, std::filesystem::copy_options::recursive);
    test::write_file(dir / "first.txt", "100 dump " + (dir / "first-running.json").string() + "\n");
    const std::vector<std::string> first_script = {"--script", (dir / "first.txt").string()};

    // The first game alone, for what it keeps; the second alone on a folder of its own, for what
    // it plays.
    ASSERT_EQ(
        test::run_driftwell(bot_run(alone, 3, dir / "first-alone.json", first_script)).exit_code,
        0);
    ASSERT_EQ(test::run_driftwell(bot_run(empty, 5, dir / "second-alone.json")).exit_code, 0);

    // Together: the second plays all its run while the first, at frame 100, is held.
    std::filesystem::remove(dir / "first-running.json");
    test::RunResult second;
    test::RunResult first =
        test::run_driftwell(bot_run(shared, 3, dir / "first.json", first_script), {}, [&](int pid) {
            test::wait_for_file(pid, dir / "first-running.json");
            ::kill(pid, SIGSTOP);
            second = test::run_driftwell(bot_run(shared, 5, dir / "second.json"));
            ::kill(pid, SIGCONT);
        });
    ASSERT_EQ(first.exit_code, 0) << first.output;
    ASSERT_EQ(second.exit_code, 0) << second.output;
    EXPECT_NE(second.output.find("is in use by another game (process"), std::string::npos)
        << second.output;
    EXPECT_EQ(first.output.find("in use"), std::string::npos) << first.output;

    // The first game: its own state, and every value and file it keeps, as when alone.
    EXPECT_EQ(test::read_file(dir / "first.json"), test::read_file(dir / "first-alone.json"));
    EXPECT_EQ(stored_tables(shared / "driftwell.db"), stored_tables(alone / "driftwell.db"));
    EXPECT_EQ(stored_prefs(shared / "driftwell.db")["HighScore"], 240);
    EXPECT_EQ(files_under(shared), files_under(alone));
    EXPECT_TRUE(std::filesystem::exists(shared / "replays" / "run-000001.txt"));
    EXPECT_FALSE(std::filesystem::exists(shared / "replays" / "run-000002.txt"));

    // The second game played as it would alone, from an empty store, and said so in its log.
    json second_dump = json::parse(test::read_file(dir / "second.json"));
    EXPECT_EQ(without_notices(second_dump),
              without_notices(json::parse(test::read_file(dir / "second-alone.json"))));
    EXPECT_EQ(log_lines_with(second_dump, "in use by another game"), 1u);
    // ... and on the screen, where a player in a window reads it.
    EXPECT_EQ(second_dump["platform"]["toasts"]["recent"][0]["text"],
              "Another game is open: nothing of this one is kept");
    EXPECT_EQ(test::read_file(dir / "first.json").find("Another game is open"), std::string::npos);
}

// What a crash leaves in the data folder's scratch place goes at the next start; a scratch folder
// whose game still runs stays.
TEST(HostileDataFolder, ScratchFoldersLeftByACrashGoAtTheNextStart) {
    test::TempDir dir("scratch");
    const std::filesystem::path data = dir / "data";
    test::write_file(data / "scratch" / "replay-1-2" / "driftwell.db", "left by a crash");
    test::write_file(data / "scratch" / "replay-3-4" / "replays" / "run-000001.txt", "x");
    test::write_file(data / "scratch" / "in-use" / "note.txt", "still playing");
    eng::DataFolderLock live(data / "scratch" / "in-use");
    ASSERT_TRUE(live.owned());
    test::RunResult r =
        test::run_driftwell({"--headless", "--frames", "3", "--data-dir", data.string()});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    std::set<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(data / "scratch"))
        left.insert(e.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>{"in-use"});
    EXPECT_EQ(test::read_file(data / "scratch" / "in-use" / "note.txt"), "still playing");
}

// With no usable home folder in the environment, the game says so and keeps its data beside it
// (the folder it was started in), not at the root of the disk.
TEST(HostileDataFolder, AnEmptyHomeDoesNotPutTheDataAtTheRootOfTheDisk) {
    const std::filesystem::path beside = std::filesystem::current_path() / "Driftwell-data";
    bool was_there = std::filesystem::exists(beside);
    test::RunResult r =
        test::run_driftwell({"--headless", "--frames", "2"}, {"HOME=", "XDG_DATA_HOME="});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("no per-user preference folder: neither HOME nor XDG_DATA_HOME"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("/.local/share"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(beside / "driftwell.db"));
    if (!was_there) std::filesystem::remove_all(beside);
}

} // namespace

#include "tests/support/run_binary.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/mount.h>
#include <thread>

namespace {

using nlohmann::json;

std::vector<std::string> headless_run(const test::TempDir& dir, std::vector<std::string> extra) {
    std::vector<std::string> args = {
        "--headless", "--scene", "1", "--frames", "5", "--data-dir", (dir / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

void wait_for(const std::filesystem::path& file) {
    while (!std::filesystem::exists(file))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// An output asked for and not written fails the run, naming the path; nothing torn is left.
TEST(FailedOutput, EndsTheRunWithAnErrorNamingThePath) {
    struct Case {
        const char* name;
        std::vector<std::string> args; // "DIR" stands for the test's folder
        const char* script;            // empty: none
        const char* named;
    } cases[] = {
        {"ScreenshotIsAFolder", {"--screenshot", "DIR"}, "", "DIR"},
        {"ScreenshotInAMissingFolder",
         {"--screenshot", "DIR/none/end.png"},
         "",
         "DIR/none/end.png"},
        {"ScriptScreenshotInAMissingFolder",
         {},
         "2 screenshot DIR/none/mid.png\n",
         "DIR/none/mid.png"},
        {"DumpOnAFullDevice", {"--dump", "/dev/full"}, "", "/dev/full"},
        {"DumpIsAFolder", {"--dump", "DIR"}, "", "DIR"},
        {"ScriptDumpInAMissingFolder", {}, "2 dump DIR/none/mid.json\n", "DIR/none/mid.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir("failed output");
        auto here = [&](std::string s) {
            for (size_t at; (at = s.find("DIR")) != std::string::npos;)
                s.replace(at, 3, dir.path().string());
            return s;
        };
        std::vector<std::string> extra;
        for (auto& a : c.args)
            extra.push_back(here(a));
        if (*c.script) {
            test::write_file(dir / "script.txt", here(c.script));
            extra.insert(extra.end(), {"--script", (dir / "script.txt").string()});
        }
        test::RunResult r = test::run_driftwell(headless_run(dir, extra));
        EXPECT_NE(r.exit_code, 0) << r.output;
        EXPECT_NE(r.output.find(here(c.named)), std::string::npos) << r.output;
        EXPECT_FALSE(std::filesystem::exists(dir / "none"));
    }
}

// The dump of a state holding text that is not UTF-8 is written, the bad bytes replaced.
TEST(Dump, TextThatIsNotUtf8IsWrittenReplaced) {
    test::TempDir dir("utf8");
    std::filesystem::path data = dir / "data\xff";
    std::filesystem::create_directories(data);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "driftwell.db").c_str(), &db), SQLITE_OK);
        sqlite3_exec(db,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                     "INSERT INTO prefs VALUES(CAST(x'ff41' AS TEXT), 1);"
                     "INSERT INTO prefs VALUES(CAST(x'ff42' AS TEXT), 'text');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // A preference that is not a number reaches the log with its key, a damaged progress file
    // with the folder's name.
    test::write_file(data / "SaveData" / "Achievements" / "achievement-save.json", "{");
    test::RunResult r = test::run_driftwell({"--headless", "--frames", "3", "--data-dir",
                                             data.string(), "--dump", (dir / "end.json").string()});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json end = json::parse(test::read_file(dir / "end.json"));
    EXPECT_EQ(end["prefs"]["\xEF\xBF\xBD"
                           "A"],
              1);
    std::string log = end["platform"]["log"].dump();
    EXPECT_NE(log.find("preference \xEF\xBF\xBD"
                       "B"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("data\xEF\xBF\xBD/SaveData"), std::string::npos) << log;
}

// A first SIGTERM, SIGINT or SIGHUP (a closed terminal) ends a headless run as quitting does:
// the store holds what the last frame held, and the dump and the screenshot are complete. (The
// gallery's rating button gives the run a stored value of its own.)
TEST(QuitSignal, EndsAHeadlessRunAsQuittingDoes) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        test::TempDir dir("signal");
        test::write_file(dir / "script.txt", "590 tap RateButton\n594 dialog LATER\n600 dump " +
                                                 (dir / "running.json").string() + "\n");
        test::RunResult r = test::run_driftwell(
            {"--headless", "--scene", "3", "--frames", "100000000", "--data-dir",
             (dir / "data").string(), "--script", (dir / "script.txt").string(), "--dump",
             (dir / "end.json").string(), "--screenshot", (dir / "end.png").string()},
            {}, [&](int pid) {
                wait_for(dir / "running.json");
                kill(pid, signal);
            });
        ASSERT_EQ(r.exit_code, 0) << r.output;
        json end = json::parse(test::read_file(dir / "end.json"));
        EXPECT_GE(end["frame"].get<int>(), 600);
        EXPECT_GT(std::filesystem::file_size(dir / "end.png"), 0u);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "data" / "driftwell.db").c_str(), &db), SQLITE_OK);
        json stored = json::object();
        sqlite3_exec(
            db, "SELECT key, value FROM rating_prompt",
            [](void* out, int, char** v, char**) {
                (*static_cast<json*>(out))[v[0]] = std::stoi(v[1]);
                return 0;
            },
            &stored, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(stored, end["platform"]["ratingPrompt"]);
        EXPECT_EQ(stored.value("requests", -1), 0) << "the answer of frame 594 was stored";
    }
}

// The run being played when a quit signal comes is kept, as when the program is quit.
TEST(QuitSignal, KeepsTheRunBeingPlayed) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        test::TempDir dir("signal-run");
        test::write_file(dir / "script.txt", "200 dump " + (dir / "running.json").string() + "\n");
        test::RunResult r = test::run_driftwell(
            {"--headless", "--scene", "1", "--autoplay", "--frames", "100000000", "--data-dir",
             (dir / "data").string(), "--script", (dir / "script.txt").string()},
            {}, [&](int pid) {
                wait_for(dir / "running.json");
                kill(pid, signal);
            });
        ASSERT_EQ(r.exit_code, 0) << r.output;
        std::string kept = test::read_file(dir / "data" / "replays" / "run-000001.txt");
        EXPECT_NE(kept.find("\nreplay 1\n"), std::string::npos) << kept;
    }
}

// On a data folder that is full, the stored values are read, nothing is moved aside, and they are
// there for the next start once there is room. Needs a small file system of its own (root).
TEST(FullDataFolder, KeepsTheStoredValuesAndMovesNothingAside) {
    test::TempDir dir("full");
    std::filesystem::path mount = dir / "disk";
    std::filesystem::create_directories(mount);
    if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    struct Unmount {
        std::filesystem::path at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{mount};
    std::filesystem::path data = mount / "data";
    auto start = [&](const std::string& dump) {
        return test::run_driftwell({"--headless", "--scene", "1", "--frames", "5", "--data-dir",
                                    data.string(), "--dump", (dir / dump).string()});
    };
    ASSERT_EQ(start("first.json").exit_code, 0);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "driftwell.db").c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "INSERT OR REPLACE INTO prefs VALUES('Sound', 0)", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    std::string block(4096, '\0');
    {
        std::ofstream fill(mount / "fill", std::ios::binary);
        while (fill.write(block.data(), block.size()))
            ;
    }
    test::RunResult full = start("full.json");
    EXPECT_EQ(json::parse(test::read_file(dir / "full.json"))["prefs"]["Sound"], 0) << full.output;
    std::filesystem::remove(mount / "fill");
    test::RunResult later = start("later.json");
    EXPECT_EQ(json::parse(test::read_file(dir / "later.json"))["prefs"]["Sound"], 0);
    for (auto& e : std::filesystem::recursive_directory_iterator(mount))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
}

} // namespace

/*
 * Checks what a ReplayLibrary leaves in its folder as runs are kept: numbered run files, trimmed
 * to the newest ten, and one best per mode. The library hands its writes to a BackgroundFiles, so
 * the tests call flush() before looking at the disk and take_errors() to see that no write failed.
 * A second library on the same folder stands for the next launch, or for another one running at
 * the same time. The remaining tests start from a folder that already holds something unfit: an
 * unreadable best, or a folder where a run file would be.
 */
#include "platform/automation/replay_library.h"
#include "platform/engine/log.h"
#include "tests/support/temp_dir.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace {

// One frame is enough: a replay without frames is refused when it is read back.
eng::Replay run(const std::string& mode, int distance, int stars) {
    eng::Replay r;
    r.scenes = "0";
    r.mode = mode;
    r.result = {distance, stars};
    r.frame_times = {0.02f};
    return r;
}

// Lists one level, folders included, by name alone; comparing the whole set also catches files
// that should be gone.
std::set<std::string> files_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Loads the best from disk, so a flush must come first. The pair of -1 stands for no best, which
// no stored run can be mistaken for, as a replay with a negative result is refused.
eng::ReplayResult best_of(const eng::ReplayLibrary& library, const std::string& mode) {
    auto file = library.best(mode);
    if (!file) return {-1, -1};
    return eng::load_replay(*file).result;
}

TEST(ReplayLibrary, TheBestOfAModeIsReplacedOnlyByABetterRunOfThatMode) {
    test::TempDir dir{"replays"};
    eng::Log log;
    log.set_echo(false);
    eng::BackgroundFiles files;
    eng::ReplayLibrary library(dir / "replays", files, log);
    // The steps build on each other: each row's bests are what the library holds after all the
    // runs up to and including that row.
    struct Step {
        eng::Replay replay;
        eng::ReplayResult normal, casual; // the bests after it; -1 for none
    } steps[] = {
        {run("normal", 10, 3), {10, 3}, {-1, -1}},
        {run("normal", 10, 3), {10, 3}, {-1, -1}}, // a tie is no better
        {run("normal", 9, 40), {10, 3}, {-1, -1}}, // shorter, whatever the stars
        {run("casual", 2, 1), {10, 3}, {2, 1}},    // its own mode
        {run("normal", 10, 4), {10, 4}, {2, 1}},   // as long, more stars
        {run("casual", 1, 9), {10, 4}, {2, 1}},
        {run("normal", 11, 0), {11, 0}, {2, 1}},
    };
    for (const Step& s : steps) {
        library.keep(s.replay);
        files.flush();
        EXPECT_EQ(best_of(library, "normal"), s.normal);
        EXPECT_EQ(best_of(library, "casual"), s.casual);
    }
    EXPECT_TRUE(files.take_errors().empty());

    // The kept bests are read back by the next launch and still win against worse runs.
    eng::ReplayLibrary later(dir / "replays", files, log);
    // Ninety-nine stars do not make up for one unit of distance: 10 loses to the stored 11.
    later.keep(run("normal", 10, 99));
    files.flush();
    EXPECT_EQ(best_of(later, "normal"), (eng::ReplayResult{11, 0}));
}

TEST(ReplayLibrary, OnlyTheLastTenRunsAreKeptAcrossLaunches) {
    test::TempDir dir{"replays"};
    eng::Log log;
    log.set_echo(false);
    eng::BackgroundFiles files;
    {
        eng::ReplayLibrary library(dir / "replays", files, log);
        // Distance stays 0 and stars rise, so each run beats the one before it, and the run with i
        // stars lands in file number i + 1.
        for (int i = 0; i < 7; ++i)
            library.keep(run("normal", 0, i));
    }
    // The second library numbers and trims by what it finds in the folder, so the first seven runs
    // must be there before it opens.
    files.flush();
    eng::ReplayLibrary library(dir / "replays", files, log);
    for (int i = 7; i < 12; ++i)
        library.keep(run("normal", 0, i));
    files.flush();
    // The best has a ghost file beside it even though these runs are kept without a track.
    std::set<std::string> expected = {"best-normal.txt", "best-normal.ghost"};
    // Seven and five runs make numbers 1 to 12; keeping ten drops 1 and 2.
    for (int n = 3; n <= 12; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "run-%06d.txt", n);
        expected.insert(name);
    }
    EXPECT_EQ(files_in(dir / "replays"), expected);
    // The newest file is the last run kept.
    EXPECT_EQ(eng::load_replay(dir / "replays" / "run-000012.txt").result.stars, 11);
    EXPECT_EQ(best_of(library, "normal"), (eng::ReplayResult{0, 11}));
}

// Whatever is in the best's place, the library opens at once, names the file as unreadable, and
// the next run takes its place.
TEST(ReplayLibrary, AnUnreadableBestIsReplacedByTheNextRun) {
    std::string good = eng::replay_text(run("normal", 5, 5));
    // Cuts the good text at its first dt line and ends it with one that claims the given number of
    // frames, so nothing but the count is wrong.
    auto claiming = [&](const std::string& frames) {
        return good.substr(0, good.find("dt ")) + "dt 0.02 " + frames + "\n";
    };
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"text that is no replay", [](auto& f) { test::write_file(f, "not a replay\n"); }},
        {"an empty file", [](auto& f) { test::write_file(f, ""); }},
        {"2^64-1 frames claimed",
         [&](auto& f) { test::write_file(f, claiming("18446744073709551615")); }},
        {"a billion frames claimed", [&](auto& f) { test::write_file(f, claiming("1000000000")); }},
        {"a negative time scale",
         [&](auto& f) {
             // The 11 is the length of the searched text. If the default clock line were ever
             // printed differently, find would give npos and replace would throw, rather than
             // leave a good file in the test.
             std::string text = good;
             text.replace(text.find("clock 0 0 1"), 11, "clock 0 0 -1");
             test::write_file(f, text);
         }},
        {"a FIFO, which no one writes", [](auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir{"replays"};
        std::filesystem::create_directories(dir / "replays");
        const std::filesystem::path best = dir / "replays" / "best-normal.txt";
        // The file has to be in place before the library is constructed, because the constructor
        // is what reads the bests.
        c.make(best);
        eng::Log log;
        log.set_echo(false);
        eng::BackgroundFiles files;
        eng::ReplayLibrary library(dir / "replays", files, log);
        EXPECT_FALSE(library.best("normal"));
        // An assertion that stops the test, since the next check takes the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(
                      "best replay unreadable, to be replaced: " + best.string() + ":"),
                  std::string::npos)
            << log.lines()[0].text;
        // The lowest result there is, so it can win only if the unreadable file does not count as
        // a best.
        library.keep(run("normal", 0, 0));
        files.flush();
        EXPECT_TRUE(files.take_errors().empty());
        EXPECT_EQ(best_of(library, "normal"), (eng::ReplayResult{0, 0}));
    }
}

// A folder bearing an old run's name is no run: the runs are still trimmed to ten, around it.
TEST(ReplayLibrary, AFolderNamedLikeARunDoesNotStopTheTrimming) {
    test::TempDir dir{"replays"};
    test::write_file(dir / "replays" / "run-000001.txt", eng::replay_text(run("normal", 0, 0)));
    test::write_file(dir / "replays" / "run-000002.txt", eng::replay_text(run("normal", 0, 0)));
    // Writing a file inside it makes run-000003.txt a folder.
    test::write_file(dir / "replays" / "run-000003.txt" / "inside.txt", "kept\n");
    eng::Log log;
    log.set_echo(false);
    eng::BackgroundFiles files;
    eng::ReplayLibrary library(dir / "replays", files, log);
    // The folder's number counts as taken, so these runs get 4 to 17.
    for (int i = 0; i < 14; ++i)
        library.keep(run("normal", 0, i));
    files.flush();
    EXPECT_TRUE(files.take_errors().empty());
    std::set<std::string> expected = {"best-normal.txt", "best-normal.ghost", "run-000003.txt"};
    // The newest ten are 8 to 17. Runs 1, 2 and 4 to 7 are removed, while the folder stays and
    // does not use up one of the ten places.
    for (int n = 8; n <= 17; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "run-%06d.txt", n);
        expected.insert(name);
    }
    EXPECT_EQ(files_in(dir / "replays"), expected);
    EXPECT_EQ(test::read_file(dir / "replays" / "run-000003.txt" / "inside.txt"), "kept\n");
}

// Two libraries read the folder when both saw the same runs: neither writes over the other's.
TEST(ReplayLibrary, ARunIsNeverWrittenOverAnother) {
    test::TempDir dir{"replays"};
    eng::Log log;
    log.set_echo(false);
    eng::BackgroundFiles files;
    eng::ReplayLibrary first(dir / "replays", files, log);
    eng::ReplayLibrary second(dir / "replays", files, log);
    // Both libraries opened an empty folder, so both would number their next run 1.
    first.keep(run("normal", 0, 1));
    // The first run must be on disk before the second is written, or there would be nothing for it
    // to run into.
    files.flush();
    second.keep(run("normal", 0, 2));
    files.flush();
    EXPECT_TRUE(files.take_errors().empty());
    // The stars tell whose run each file holds: the first library's kept number 1, and the
    // second's moved on to 2.
    EXPECT_EQ(eng::load_replay(dir / "replays" / "run-000001.txt").result.stars, 1);
    EXPECT_EQ(eng::load_replay(dir / "replays" / "run-000002.txt").result.stars, 2);
}

} // namespace

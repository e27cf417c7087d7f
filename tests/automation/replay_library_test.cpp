/*
 * Keeps made-up runs in a replay library inside a temporary folder and checks what ends up on
 * disk: a best file per mode and a rolling set of numbered run files. The library writes through a
 * BackgroundFiles queue, so the tests flush that queue before they list the folder or load a
 * replay. Opening a second library on the same folder stands in for the next launch.
 */
#include "platform/automation/replay_library.h"
#include "platform/engine/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// One frame is enough, but there must be one: parse_replay() refuses a replay that holds no
// frames.
eng::Replay run(const std::string& mode, int distance, int stars) {
    eng::Replay r;
    r.scenes = "0";
    r.mode = mode;
    r.result = {distance, stars};
    r.frame_times = {0.02f};
    return r;
}

std::set<std::string> files_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Gives {-1, -1} when best() has no file to offer. No run here has that result, so a single
// comparison covers both a wrong best and a missing one.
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
    // Distance 10 loses to the stored 11 despite the 99 stars. A library that did not read the old
    // file would take this run as its first best.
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
        for (int i = 0; i < 7; ++i)
            library.keep(run("normal", 0, i));
    }
    // The first seven files must be on disk before the second library opens, or it could not carry
    // on the numbering at 8.
    files.flush();
    eng::ReplayLibrary library(dir / "replays", files, log);
    for (int i = 7; i < 12; ++i)
        library.keep(run("normal", 0, i));
    files.flush();
    std::set<std::string> expected = {"best-normal.txt"};
    // Twelve runs numbered from 1 leave 3 to 12 as the last ten; the best file does not count
    // towards the ten.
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

TEST(ReplayLibrary, AnUnreadableBestIsReplacedByTheNextRun) {
    test::TempDir dir{"replays"};
    test::write_file(dir / "replays" / "best-normal.txt", "not a replay\n");
    eng::Log log;
    log.set_echo(false);
    eng::BackgroundFiles files;
    eng::ReplayLibrary library(dir / "replays", files, log);
    EXPECT_FALSE(library.best("normal"));
    ASSERT_EQ(log.lines().size(), 1u);
    // Even a run of {0, 0} becomes the best, because an unreadable file counts as no best at all.
    library.keep(run("normal", 0, 0));
    files.flush();
    EXPECT_EQ(best_of(library, "normal"), (eng::ReplayResult{0, 0}));
}

} // namespace

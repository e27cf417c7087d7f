#include "tests/support/run_binary.h"

#include <gtest/gtest.h>

namespace {

// A run of the real run scene from a script, its recording, and the recording played back.
struct Recorded {
    test::TempDir dir{"replay"};
    std::filesystem::path replays() const { return dir / "data" / "replays"; }

    test::RunResult play(const std::string& script, int frames,
                         const std::vector<std::string>& extra = {}) {
        test::write_file(dir / "script.txt", script);
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "1",
                                         "--seed",
                                         "11",
                                         "--frames",
                                         std::to_string(frames),
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--script",
                                         (dir / "script.txt").string(),
                                         "--dump",
                                         (dir / "played.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::run_driftwell(args);
    }
    test::RunResult replay(const std::filesystem::path& file,
                           const std::vector<std::string>& environment = {}) {
        return test::run_driftwell(
            {"--headless", "--replay", file.string(), "--dump", (dir / "replayed.json").string()},
            environment);
    }
};

// Settings, dressing, a run with taps by pointer and by key, a pause by button and by key.
const char* busy_run = "2 tap Canvas/HeadButton\n"
                       "4 tap Canvas/StartHint/Settings/Sound\n"
                       "6 tap Canvas/StartHint/Settings/Vibration\n"
                       "9 dialog Off\n"
                       "20 tap\n"
                       "300 tap\n"
                       "330 press 100 500\n"
                       "334 release\n"
                       "360 keydown space\n"
                       "365 keyup space\n"
                       "400 tap 482 58\n"
                       "430 tap 270 474\n"
                       "480 key escape\n"
                       "500 key escape\n"
                       "520 tap\n"
                       "560 unfocus\n"
                       "590 tap 270 474\n"
                       "620 tap\n";

TEST(ReplayScene, ARunPlayedBackGivesTheSameFinalDumpByteForByte) {
    struct Case {
        const char* what;
        std::vector<std::string> extra;
    } cases[] = {
        {"at the fixed frame time", {}},
        {"at an uneven frame time", {"--dt", "0.0237"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorded r;
        test::RunResult played = r.play(busy_run, 700, c.extra);
        ASSERT_EQ(played.exit_code, 0) << played.output;
        ASSERT_TRUE(std::filesystem::exists(r.replays() / "run-000001.txt"));
        ASSERT_TRUE(std::filesystem::exists(r.replays() / "best-normal.txt"));
        test::RunResult replayed = r.replay(r.replays() / "best-normal.txt");
        ASSERT_EQ(replayed.exit_code, 0) << replayed.output;
        std::string a = test::read_file(r.dir / "played.json");
        std::string b = test::read_file(r.dir / "replayed.json");
        EXPECT_TRUE(a == b) << "the replay's final dump differs";
        // Watching never touches the player's records: no second run was kept.
        EXPECT_FALSE(std::filesystem::exists(r.replays() / "run-000002.txt"));
    }
}

TEST(ReplayScene, EachLoadOfTheRunSceneIsItsOwnRecording) {
    Recorded r;
    test::RunResult played = r.play("20 tap\n"
                                    "300 tap Canvas/PauseButton\n"
                                    "303 tap Canvas/PausePanel/Box/Home\n"
                                    "310 dialog ACCEPT\n"
                                    "320 tap Canvas/PlayButton\n",
                                    400);
    ASSERT_EQ(played.exit_code, 0) << played.output;
    // The home button's release loads the home scene in frame 304, which is not the run's.
    std::string first = test::read_file(r.replays() / "run-000001.txt");
    EXPECT_NE(first.find("dt 0.016666668 304\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\n20 press 270 480\n21 release\n"), std::string::npos) << first;
    EXPECT_EQ(first.find("304 release"), std::string::npos) << first;
    // The play button's release loads the run scene again in frame 321: frames 321 to 399.
    std::string second = test::read_file(r.replays() / "run-000002.txt");
    EXPECT_NE(second.find("dt 0.016666668 79\n"), std::string::npos) << second;
    EXPECT_FALSE(std::filesystem::exists(r.replays() / "run-000003.txt"));
    for (const char* file : {"run-000001.txt", "run-000002.txt"}) {
        test::RunResult replayed = r.replay(r.replays() / file);
        EXPECT_EQ(replayed.exit_code, 0) << file << replayed.output;
    }
}

TEST(ReplayScene, AReplayThatNoLongerMatchesIsRefusedWithAClearMessage) {
    Recorded r;
    ASSERT_EQ(r.play("20 tap\n300 tap\n", 400).exit_code, 0);
    std::filesystem::path recorded = r.replays() / "run-000001.txt";
    std::string text = test::read_file(recorded);

    // The scene files changed since: refused before a frame is played.
    test::TempDir root{"root"};
    std::filesystem::copy(DRIFTWELL_ROOT "/assets", root / "assets",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(DRIFTWELL_ROOT "/scenes", root / "scenes",
                          std::filesystem::copy_options::recursive);
    test::write_file(root / "scenes" / "run.json",
                     test::read_file(root / "scenes" / "run.json") + "\n");
    test::RunResult changed = r.replay(recorded, {"DRIFTWELL_ROOT=" + root.path().string()});
    EXPECT_EQ(changed.exit_code, 3) << changed.output;
    EXPECT_NE(changed.output.find("recorded with other scene data"), std::string::npos)
        << changed.output;
    EXPECT_FALSE(std::filesystem::exists(r.dir / "replayed.json"));

    // The game plays it otherwise than it was recorded (here, a different ending on file).
    size_t at = text.find("\nresult ");
    ASSERT_NE(at, std::string::npos);
    std::string other = text.substr(0, at) + "\nresult 0 99" + text.substr(text.find('\n', at + 1));
    test::write_file(r.dir / "other.txt", other);
    test::RunResult differs = r.replay(r.dir / "other.txt");
    EXPECT_EQ(differs.exit_code, 3) << differs.output;
    EXPECT_NE(differs.output.find("this replay no longer matches the game"), std::string::npos)
        << differs.output;

    // Not a replay at all.
    test::write_file(r.dir / "junk.txt", "hello\n");
    test::RunResult junk = r.replay(r.dir / "junk.txt");
    EXPECT_EQ(junk.exit_code, 3) << junk.output;
    EXPECT_NE(junk.output.find("junk.txt:1: unknown line 'hello'"), std::string::npos)
        << junk.output;
}

} // namespace

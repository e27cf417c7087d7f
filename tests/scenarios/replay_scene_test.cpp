#include "tests/support/dump_lookup.h"
#include "tests/support/run_binary.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// A run of the real game from a script (in the run scene unless told otherwise), its recording,
// and the recording played back.
struct Recorded {
    test::TempDir dir{"replay"};
    std::string scene = "1";
    std::filesystem::path replays() const { return dir / "data" / "replays"; }

    test::RunResult play(const std::string& script, int frames,
                         const std::vector<std::string>& extra = {}) {
        test::write_file(dir / "script.txt", script);
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         scene,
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
        {"on a phone's screen taller than 9:16", {"--screen-height", "1169"}},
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

// Buttons anchored to the bottom of a tall screen are elsewhere on a 9:16 one: a run played on
// a tall screen is the same run only on its own.
TEST(ReplayScene, ARunOnATallScreenIsPlayedBackOnItsOwnScreenAlone) {
    Recorded r;
    test::RunResult played = r.play(busy_run, 700, {"--screen-height", "1169"});
    ASSERT_EQ(played.exit_code, 0) << played.output;
    std::string text = test::read_file(r.replays() / "best-normal.txt");
    ASSERT_NE(text.find("\nscreen 540 1169\n"), std::string::npos) << text;

    test::RunResult asked =
        test::run_driftwell({"--headless", "--replay", (r.replays() / "best-normal.txt").string(),
                             "--screen-height", "960"});
    EXPECT_NE(asked.exit_code, 0);
    EXPECT_NE(asked.output.find("--screen-height excludes --replay"), std::string::npos)
        << asked.output;

    std::string short_screen = text;
    short_screen.replace(short_screen.find("screen 540 1169"), 15, "screen 540 960");
    test::write_file(r.dir / "short.txt", short_screen);
    test::RunResult replayed = r.replay(r.dir / "short.txt");
    bool differs = replayed.exit_code == 3 || test::read_file(r.dir / "played.json") !=
                                                  test::read_file(r.dir / "replayed.json");
    EXPECT_TRUE(differs) << "the run played the same on the shorter screen";
}

// Leaves the run scene for home and enters it again within one program run, which must give two
// recordings, each playable by itself.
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
    // Frames 0 to 303 belong to the first run, which makes the 304 on the dt line.
    EXPECT_NE(first.find("dt 0.016666668 304\n"), std::string::npos) << first;
    // A tap in the script is recorded as what it amounts to: a press at a position in its own
    // frame and a release in the next.
    EXPECT_NE(first.find("\n20 press 270 480\n21 release\n"), std::string::npos) << first;
    EXPECT_EQ(first.find("304 release"), std::string::npos) << first;
    // The play button's release loads the run scene again in frame 321: frames 321 to 399.
    std::string second = test::read_file(r.replays() / "run-000002.txt");
    // Frames 321 to 399, both included, are 400 - 321 = 79.
    EXPECT_NE(second.find("dt 0.016666668 79\n"), std::string::npos) << second;
    EXPECT_FALSE(std::filesystem::exists(r.replays() / "run-000003.txt"));
    // The second recording began in the middle of a program run, yet it must play back from a
    // fresh start like the first.
    for (const char* file : {"run-000001.txt", "run-000002.txt"}) {
        test::RunResult replayed = r.replay(r.replays() / file);
        EXPECT_EQ(replayed.exit_code, 0) << file << replayed.output;
    }
}

// A run begun from another screen loads within a frame: part way to a physics step, after draws
// made in that frame, in a frame whose input went to the screen it leaves. Its replay, which
// starts in a fresh world, plays it to the same state.
TEST(ReplayScene, ARunBegunFromAnotherScreenReplaysToTheSameState) {
    struct Case {
        const char* what;
        const char* scene;
        int frames;
        std::vector<std::string> extra;
        const char* script;
        const char* recording;
    } cases[] = {
        {"from the home screen, played by the bot",
         "0",
         1500,
         {"--autoplay"},
         "2 dialog ACCEPT\n5 tap Canvas/PlayButton\n",
         "run-000001.txt"},
        {"from the home screen at an uneven frame time",
         "0",
         1500,
         {"--autoplay", "--dt", "0.0237"},
         "2 dialog ACCEPT\n5 tap Canvas/PlayButton\n",
         "run-000001.txt"},
        {"by Play again after a crash",
         "1",
         1400,
         {},
         "20 tap\n890 tap Canvas/GameOverPanel/Box/PlayAgain\n920 tap\n",
         "run-000002.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorded r;
        r.scene = c.scene;
        test::RunResult played = r.play(c.script, c.frames, c.extra);
        ASSERT_EQ(played.exit_code, 0) << played.output;
        std::string text = test::read_file(r.replays() / c.recording);
        EXPECT_NE(text.find("\nloaded in-frame\n"), std::string::npos) << text.substr(0, 400);
        test::RunResult replayed = r.replay(r.replays() / c.recording);
        ASSERT_EQ(replayed.exit_code, 0) << replayed.output;
        nlohmann::json a = nlohmann::json::parse(test::read_file(r.dir / "played.json"));
        nlohmann::json b = nlohmann::json::parse(test::read_file(r.dir / "replayed.json"));
        EXPECT_EQ(a["time"], b["time"]);
        EXPECT_TRUE(a["objects"] == b["objects"]) << "the replay's final state differs";
    }
}

// A quick tap (a touch screen's, a browser's) can press and release within one frame; the frame
// that asks for the run is the home screen's, and its tap must not be played again in the run.
TEST(ReplayScene, ATapThatStartsTheRunWithinOneFrameIsNotPlayedInTheRun) {
    Recorded r;
    test::RunResult played = r.play("20 tap\n"
                                    "300 tap Canvas/PauseButton\n"
                                    "303 tap Canvas/PausePanel/Box/Home\n"
                                    "310 dialog ACCEPT\n"
                                    "320 press Canvas/PlayButton\n"
                                    "320 release\n"
                                    "340 tap\n",
                                    700);
    ASSERT_EQ(played.exit_code, 0) << played.output;
    std::string second = test::read_file(r.replays() / "run-000002.txt");
    EXPECT_EQ(second.find("\n0 press"), std::string::npos) << second;
    EXPECT_NE(second.find("\n20 press"), std::string::npos) << second; // the run's own, at 340
    test::RunResult replayed = r.replay(r.replays() / "run-000002.txt");
    EXPECT_EQ(replayed.exit_code, 0) << replayed.output;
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
    // Cut short before its end, it cannot be judged by its ending, and is not.
    test::RunResult cut = test::run_driftwell(
        {"--headless", "--replay", (r.dir / "other.txt").string(), "--frames", "100"});
    EXPECT_EQ(cut.exit_code, 0) << cut.output;

    // Not a replay at all.
    test::write_file(r.dir / "junk.txt", "hello\n");
    test::RunResult junk = r.replay(r.dir / "junk.txt");
    EXPECT_EQ(junk.exit_code, 3) << junk.output;
    EXPECT_NE(junk.output.find("junk.txt:1: unknown line 'hello'"), std::string::npos)
        << junk.output;
}

// A replay is data: played from the command line, a hostile one is refused with its file and
// line (exit 3), before a frame is played, and nothing it names is written.
TEST(ReplayScene, AHostileReplayIsRefusedWithItsFileAndLineAndWritesNothing) {
    Recorded r;
    ASSERT_EQ(r.play("20 tap\n300 tap\n", 400).exit_code, 0);
    const std::string text = test::read_file(r.replays() / "run-000001.txt");
    const std::filesystem::path victim = r.dir / "victim.txt";
    test::write_file(victim, "precious\n");
    auto line_of = [&](const std::string& start) {
        size_t at = text.find("\n" + start) + 1;
        return std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1);
    };
    auto replaced = [&](const std::string& start, const std::string& by) {
        size_t at = text.find("\n" + start) + 1;
        return text.substr(0, at) + by + text.substr(text.find('\n', at));
    };
    // The place of a line added at the end.
    const std::string after_last =
        ":" + std::to_string(std::count(text.begin(), text.end(), '\n') + 1) + ": ";
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"a dump of any file", text + "5 dump " + victim.string() + "\n",
         ":" + std::to_string(std::count(text.begin(), text.end(), '\n') + 1) +
             ": 'dump' is not an input"},
        {"a screenshot over any file", text + "5 screenshot " + victim.string() + "\n",
         after_last + "'screenshot' is not an input"},
        {"its own quit, to end early", text + "100 quit\n", after_last + "'quit' is not an input"},
        {"a negative time scale", replaced("clock", "clock 0 0 -1"),
         ":" + line_of("clock") + ": the clocks run from 0"},
        {"2^64-1 frames", replaced("dt", "dt 0.016666668 18446744073709551615"),
         ":" + line_of("dt") + ": more than 4000000 frames"},
        {"no mode", replaced("mode", ""), ": has no 'mode' line"},
        {"terminal escape codes", "\x1b]0;owned\x07\n", ":1: unknown line '\\x1b]0;owned\\x07'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::write_file(r.dir / "hostile.txt", c.text);
        std::filesystem::remove(r.dir / "replayed.json");
        test::RunResult run = r.replay(r.dir / "hostile.txt");
        EXPECT_EQ(run.exit_code, 3) << run.output;
        EXPECT_NE(run.output.find((r.dir / "hostile.txt").string() + c.message), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "raw escape codes shown";
        EXPECT_EQ(test::read_file(victim), "precious\n");
        EXPECT_FALSE(std::filesystem::exists(r.dir / "replayed.json")) << "played before refused";
    }
}

// A replay's state is kept in a scratch folder of the data folder's own, gone when it ends: the
// system's temporary folder is not needed, even to watch a run from the game-over panel.
TEST(ReplayScene, ReplaysNeedNoTemporaryFolderAndLeaveNoScratchBehind) {
    Recorded r;
    test::RunResult played =
        r.play("20 tap\n890 tap Canvas/GameOverPanel/Box/WatchBestRun/Button\n", 3000);
    ASSERT_EQ(played.exit_code, 0) << played.output;
    const std::vector<std::string> no_temp = {"TMPDIR=" + (r.dir / "missing").string()};
    test::RunResult watched = test::run_driftwell(
        {"--headless", "--scene", "1", "--seed", "11", "--frames", "3000", "--data-dir",
         (r.dir / "data").string(), "--script", (r.dir / "script.txt").string()},
        no_temp);
    EXPECT_EQ(watched.exit_code, 0) << watched.output;
    test::RunResult replayed =
        test::run_driftwell({"--headless", "--data-dir", (r.dir / "data").string(), "--replay",
                             (r.replays() / "best-normal.txt").string()},
                            no_temp);
    EXPECT_EQ(replayed.exit_code, 0) << replayed.output;
    EXPECT_TRUE(std::filesystem::is_empty(r.dir / "data" / "scratch"));
}

// A run that crashes and shows the game-over panel before frame 890, then the panel's button.
const char* crash_then_watch = "20 tap\n"
                               "890 tap Canvas/GameOverPanel/Box/WatchBestRun/Button\n";

nlohmann::json dump_of(const std::filesystem::path& file) {
    return nlohmann::json::parse(test::read_file(file));
}

// False for an object that is missing as well as for a hidden one. It reads activeInHierarchy, so
// an object under an inactive parent counts as hidden too.
bool shown(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = test::find_object(dump, path);
    return o && (*o)["activeInHierarchy"] == true;
}

TEST(WatchBestRun, TheGameOverPanelShowsTheRunJustPlayedAsItWasPlayed) {
    Recorded r;
    // Headless, the watched replay is the program's last session: --dump is its final state.
    test::RunResult played = r.play(crash_then_watch, 3000);
    ASSERT_EQ(played.exit_code, 0) << played.output;
    // The run just played was kept, became the best, and watching it kept nothing more.
    std::string best = test::read_file(r.replays() / "best-normal.txt");
    // The press on the panel's button is itself part of the recording, so the run was kept up to
    // that point and not just to the crash.
    EXPECT_NE(best.find("\n890 press"), std::string::npos) << best;
    // The first run kept has no rival, so the best run is the same file contents under another
    // name.
    EXPECT_EQ(best, test::read_file(r.replays() / "run-000001.txt"));
    EXPECT_FALSE(std::filesystem::exists(r.replays() / "run-000002.txt"));
    nlohmann::json watched = dump_of(r.dir / "played.json");
    // The press falls in frame 890 and the release in 891; frames 0 to 891 make 892.
    EXPECT_EQ(watched["frame"], 892) << "the whole run, to the frame of the press, is shown";
    EXPECT_TRUE(shown(watched, "Canvas/GameOverPanel")) << "it ends on its game-over panel";

    // Watched from the panel or played from the command line, the replay ends the same.
    test::RunResult replayed = r.replay(r.replays() / "best-normal.txt");
    ASSERT_EQ(replayed.exit_code, 0) << replayed.output;
    EXPECT_TRUE(test::read_file(r.dir / "played.json") == test::read_file(r.dir / "replayed.json"))
        << "watching from the panel shows another run than the replay";
}

TEST(WatchBestRun, TheHomeScreenOffersItOnlyWhenThereIsABestRunOfTheModeBeingPlayed) {
    struct Case {
        const char* what;
        bool record;        // a run is played first, and kept as the best normal one
        const char* rename; // the kept best is then filed under another mode
        bool offered;
    } cases[] = {
        {"no run kept yet", false, nullptr, false},
        {"a best run of the mode being played", true, nullptr, true},
        {"only a best run of the other mode", true, "best-casual.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorded r;
        if (c.record) {
            ASSERT_EQ(r.play("20 tap\n", 200).exit_code, 0);
        }
        // Filing the best run under the casual name leaves the normal mode without one, though the
        // numbered recording still exists. The button must therefore go by the best run of the
        // mode, not by whether some run was kept.
        if (c.rename)
            std::filesystem::rename(r.replays() / "best-normal.txt", r.replays() / c.rename);
        // Frames 0 to 3 are played, so the dump in frame 3 is taken in the last one, after the
        // consent dialog has been answered.
        test::write_file(r.dir / "home.txt",
                         "1 dialog ACCEPT\n3 dump " + (r.dir / "home.json").string() + "\n");
        test::RunResult home = test::run_driftwell({"--headless", "--frames", "4", "--data-dir",
                                                    (r.dir / "data").string(), "--script",
                                                    (r.dir / "home.txt").string()});
        ASSERT_EQ(home.exit_code, 0) << home.output;
        nlohmann::json dump = dump_of(r.dir / "home.json");
        // The button must be in the dump even when it is not offered; otherwise a wrong path would
        // pass for a hidden button.
        ASSERT_TRUE(test::find_object(dump, "Canvas/WatchBestRun/Button"));
        EXPECT_EQ(shown(dump, "Canvas/WatchBestRun/Button"), c.offered);
    }
}

// In a window (SDL's dummy video driver) the frames of the program are shared by its sessions.
TEST(WatchBestRun, InAWindowTheRunPlaysInTheSameWindowAndThePlayerComesBackHome) {
    Recorded r;
    ASSERT_EQ(r.play("20 tap\n", 200).exit_code, 0);
    test::write_file(r.dir / "home.txt", "1 dialog ACCEPT\n5 tap Canvas/WatchBestRun/Button\n");
    // Without --headless the program goes on after the replay and returns home, where the headless
    // test above ends with the watched run.
    test::RunResult run = test::run_driftwell(
        {"--frames", "300", "--data-dir", (r.dir / "data").string(), "--script",
         (r.dir / "home.txt").string(), "--dump", (r.dir / "end.json").string()});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    nlohmann::json end = dump_of(r.dir / "end.json");
    EXPECT_EQ(end["scene"], 0);
    // 7 frames at home to the button's release, the 200 of the replay, and the rest at home.
    EXPECT_EQ(end["frame"], 300 - 7 - 200);
    // No message is open after a replay that matched, and the consent answered in frame 1 is not
    // asked for again.
    EXPECT_TRUE(end["dialog"].is_null()) << end["dialog"];
    EXPECT_FALSE(std::filesystem::exists(r.replays() / "run-000002.txt"));
}

TEST(WatchBestRun, ABestRunThatNoLongerMatchesIsNotShownAndThePlayerIsToldSo) {
    struct Case {
        const char* what;
        const char* line; // the line of the replay put otherwise
        // Takes the place of the whole line, so it repeats the keyword that the line starts with.
        const char* replacement;
        const char* told; // on the command line
    } cases[] = {
        {"recorded against other scene data", "scenes ", "scenes 0000000000000000",
         "recorded with other scene data"},
        {"ending otherwise now", "result ", "result 0 99",
         "this replay no longer matches the game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorded r;
        ASSERT_EQ(r.play("20 tap\n", 200).exit_code, 0);
        std::filesystem::path best = r.replays() / "best-normal.txt";
        std::string text = test::read_file(best);
        // The newline in front ties the match to the start of a line, so the same word further
        // along a line is not taken for it. Position at is that newline, and at + 1 the first
        // character to replace.
        size_t at = text.find(std::string("\n") + c.line);
        ASSERT_NE(at, std::string::npos);
        test::write_file(best, text.substr(0, at + 1) + c.replacement +
                                   text.substr(text.find('\n', at + 1)));
        test::write_file(r.dir / "home.txt", "1 dialog ACCEPT\n5 tap Canvas/WatchBestRun/Button\n");
        test::RunResult run = test::run_driftwell(
            {"--frames", "40", "--data-dir", (r.dir / "data").string(), "--script",
             (r.dir / "home.txt").string(), "--dump", (r.dir / "end.json").string()});
        // Here a refused replay is no failure of the program: it exits with 0, where the command
        // line replay of such a file exits with 3. The reason still has to appear in the output.
        ASSERT_EQ(run.exit_code, 0) << run.output;
        EXPECT_NE(run.output.find(c.told), std::string::npos) << run.output;
        nlohmann::json end = dump_of(r.dir / "end.json");
        EXPECT_EQ(end["scene"], 0);
        EXPECT_EQ(end["dialog"]["title"], "Replay unavailable");
        // The new home session counts from 0 again; had the first one simply gone on, the count
        // would be 40. The recorded 200 frames would not fit into the 40 either, so the run cannot
        // have been shown to its end.
        EXPECT_LT(end["frame"], 40 - 5) << "the home screen came back at once";
    }
}

} // namespace

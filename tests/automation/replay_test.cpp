/*
 * Checks that a run survives being recorded, written as text, read back and played again.
 * replay_text and parse_replay are held against each other: what one prints the other must read to
 * equal values, and a text that breaks a rule must end in a ReplayError that says where.
 * load_replay adds the checks on the file itself. The last part drives a world with raw input
 * while a ReplayRecorder captures it, then lets a ScriptPlayer feed the parsed recording to a
 * second world and compares the two frame by frame.
 */
#include "platform/automation/replay.h"
#include "platform/automation/replay_recorder.h"
#include "platform/automation/script_player.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world_fixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The base for most tests here. Many expected messages depend on its exact lines, so a field or
// event added to it shifts the line numbers they name.
eng::Replay sample() {
    eng::Replay r;
    r.scenes = "9f3a0c";
    // Both halves use the full 64 bits, and the second is too large for a signed number, so a
    // reader that narrows either one is caught.
    r.seed = {0x0123456789abcdefull, 0xfedcba9876543210ull};
    r.mode = "casual";
    r.clock = 12.345678901234567;
    r.real_clock = 0.1 + 0.2; // not a short decimal
    // Zero is the lowest scale the reader takes; -1 and 2 are refused further down.
    r.scale = 0;
    r.screen = {540, 1169};
    r.result = {57, 12};
    r.prefs = {{"CasualMode", 1}, {"Sound", 0}};
    // Frames 0 and 1 share a line, but frame 3 has the same time and still gets its own, because
    // frame 2 stands between them: three dt lines for four frames.
    r.frame_times = {1 / 60.0f, 1 / 60.0f, 0.0170012f, 1 / 60.0f};
    r.events = {"0 press 270 480", "1 release", "3 key escape"};
    return r;
}

TEST(Replay, TextReadsBackToTheSameRunBitForBit) {
    eng::Replay r = sample();
    std::string text = eng::replay_text(r);
    eng::Replay back = eng::parse_replay(text, "r.txt");
    EXPECT_EQ(back.scenes, r.scenes);
    EXPECT_EQ(back.seed.a, r.seed.a);
    EXPECT_EQ(back.seed.b, r.seed.b);
    EXPECT_EQ(back.mode, r.mode);
    EXPECT_EQ(back.clock, r.clock);
    EXPECT_EQ(back.real_clock, r.real_clock);
    EXPECT_EQ(back.scale, r.scale);
    EXPECT_EQ(back.screen, r.screen);
    EXPECT_EQ(back.result, r.result);
    EXPECT_EQ(back.prefs, r.prefs);
    EXPECT_EQ(back.frame_times, r.frame_times);
    EXPECT_EQ(back.events, r.events);
    // Printing the parsed replay again also covers whatever the comparisons above leave out.
    EXPECT_EQ(eng::replay_text(back), text);
    // Equal frame times in a row share a line.
    EXPECT_NE(text.find("dt 0.016666668 2\n"), std::string::npos) << text;
    // The script ends with a quit after the last frame.
    auto script = eng::replay_script(back);
    // Three recorded inputs and the added quit. Four frame times are frames 0 to 3, so the quit
    // falls on frame 4.
    ASSERT_EQ(script.size(), 4u);
    EXPECT_EQ(script.back().verb, eng::ScriptEvent::Verb::Quit);
    EXPECT_EQ(script.back().frame, 4u);
}

// The sample's text with its line that starts with `key` replaced (or, with an empty `by`,
// taken out).
std::string with_line(const std::string& key, const std::string& by) {
    std::string text = eng::replay_text(sample());
    // Searching for the line break as well makes the key match only at the start of a line. The
    // key must therefore begin some line after the first; where several lines share it, as with
    // dt, the first one is taken.
    size_t at = text.find("\n" + key) + 1;
    size_t end = text.find('\n', at) + 1;
    // The replacement may hold several lines, which is how the cases below double a line or put a
    // new one behind it.
    return text.substr(0, at) + (by.empty() ? "" : by + "\n") + text.substr(end);
}

// A header that reads, and frames, for the cases about the lines that follow it.
const std::string header = "replay 1\nscenes 9f\nseed 1 2\nmode normal\nclock 0 0 1\nresult 1 1\n";

TEST(Replay, ADamagedOrHostileTextIsRefusedWithItsLine) {
    // Lines added to this text start at 17, and must name frame 3 or later to get past the check
    // on order. A frame beyond the end is reported without a line, and an input at frame 7 with a
    // bad key is refused for the key, so the number of frames is held against the inputs only
    // after the lines are read.
    std::string good = eng::replay_text(sample());
    struct Case {
        std::string text;
        // Any part of the message will do, so a case can check the wording alone or the line as
        // well.
        std::string message;
    } cases[] = {
        {"hello\n", "r.txt:1: unknown line 'hello'"},
        {"scenes abc\ndt 0.1 3\n", "r.txt: not a Driftwell replay"},
        {"replay 2\n", "r.txt:1: replay format 2 is not one this game can play"},
        {header, "r.txt: holds no frames"},
        {"replay 1\ndt 0.1 0\n", "r.txt:2: a malformed 'dt' line"},
        {"replay 1\ndt -0.1 3\n", "r.txt:2: a malformed 'dt' line"},
        {"replay 1\nseed 12 zz\ndt 0.1 3\n", "r.txt:2: a malformed 'seed' line"},
        {"replay 1\nresult 5\ndt 0.1 3\n", "r.txt:2: a malformed 'result' line"},
        {header + "dt 0.1 3\n2 jump\n", "r.txt:8: 'jump' is not an input a replay holds"},
        {good + "7 key jump\n", "key takes escape, enter, next or previous"},
        {"replay 1\nmode\ndt 0.1 3\n", "r.txt:2: a malformed 'mode' line"},
        // Verbs that write files, or end the run before its last frame, are a script's only.
        {header + "dt 0.1 9\n5 dump /tmp/victim.txt\n", "r.txt:8: 'dump' is not an input"},
        {header + "dt 0.1 9\n5 screenshot x.png\n", "r.txt:8: 'screenshot' is not an input"},
        {header + "dt 0.1 9\n5 quit\n", "r.txt:8: 'quit' is not an input"},
        {header + "dt 0.1 9\n5 tap Canvas/Pause\n", "r.txt:8: 'tap' is not an input"},
        // Numbers out of range.
        {with_line("clock", "clock 0 0 -1"), "r.txt:6: the clocks run from 0"},
        {with_line("clock", "clock 0 0 2"), "r.txt:6: the clocks run from 0"},
        {with_line("clock", "clock nan 0 1"), "r.txt:6: the clocks run from 0"},
        {with_line("clock", "clock -5 0 1"), "r.txt:6: the clocks run from 0"},
        {with_line("clock", "clock 0 inf 1"), "r.txt:6: the clocks run from 0"},
        {with_line("result", "result -1 0"), "r.txt:8: a malformed 'result' line"},
        // Screens the game does not lay out for: taps would land on nothing it drew.
        {with_line("screen", "screen 540 959"), "r.txt:7: the screen is 540 wide and 960 to"},
        {with_line("screen", "screen 540 1281"), "the screen is 540 wide and 960 to 1280 high"},
        {with_line("screen", "screen 541 1169"), "not 541 x 1169"},
        {with_line("screen", "screen 960 541"), "the screen is 540 wide"},
        {with_line("screen", "screen 0 0"), "the screen is 540 wide"},
        {with_line("screen", "screen -540 960"), "not -540 x 960"},
        {with_line("screen", "screen 540 99999999999999999999"), "a malformed 'screen' line"},
        {with_line("screen", "screen 540 1e3"), "a malformed 'screen' line"},
        {with_line("screen", "screen 540"), "a malformed 'screen' line"},
        {with_line("screen", "screen 540 960\nscreen 540 1169"), "r.txt:8: a second 'screen'"},
        {with_line("dt", "dt 0.1 18446744073709551615"), "more than 4000000 frames"},
        {with_line("dt", "dt 0.1 1000000000"), "more than 4000000 frames"},
        {with_line("dt", "dt 0.1 3999999\ndt 0.2 2"), "r.txt:12: more than 4000000 frames"},
        {with_line("dt", "dt 1e9 2"), "a malformed 'dt' line"},
        {with_line("dt", "dt nan 2"), "a malformed 'dt' line"},
        {good + "3 press 1e6 20\n", "press takes screen coordinates X Y"},
        {good + "3 press 10\n", "press takes screen coordinates X Y"},
        {good + "3 move inf 20\n", "move takes screen coordinates X Y"},
        {good + "99999999999 release\n", "a frame number from 0 to 3999999"},
        {good + "-1 release\n", "unknown line '-1'"},
        // Lines a reader must have, once each, for its text to read back.
        {with_line("mode", ""), "r.txt: has no 'mode' line"},
        {with_line("scenes", ""), "r.txt: has no 'scenes' line"},
        {with_line("seed", ""), "r.txt: has no 'seed' line"},
        {with_line("clock", ""), "r.txt: has no 'clock' line"},
        {with_line("result", ""), "r.txt: has no 'result' line"},
        {with_line("mode", "mode normal\nmode casual"), "r.txt:6: a second 'mode' line"},
        {with_line("result", "result 57 12\nloaded"), "r.txt:9: a malformed 'loaded' line"},
        {with_line("result", "result 57 12\nloaded at-start"), "a malformed 'loaded' line"},
        {with_line("result", "result 57 12\nloaded in-frame\nloaded in-frame"),
         "r.txt:10: a second 'loaded' line"},
        {with_line("pref Sound", "pref Sound 0\npref Sound 1"), "a second 'pref Sound' line"},
        // Words that end up in file names and messages.
        {with_line("mode", "mode ../../etc"), "a malformed 'mode' line"},
        {with_line("scenes", "scenes 9F;rm"), "a malformed 'scenes' line"},
        {with_line("pref Sound", "pref So/und 0"), "a malformed 'pref' line"},
        // Inputs in frame order, within the frames.
        {good + "2 release\n", "r.txt:17: frame 2 comes after frame 3"},
        {good + "4 release\n", "r.txt: an input at frame 4, past its 4 frames"},
        {good + "3 dialog \x1b[2Jok\n", "dialog takes a button label of plain text"},
    };
    // Only a ReplayError counts as a refusal; an exception of another type is not caught here and
    // fails the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            eng::parse_replay(c.text, "r.txt");
            ADD_FAILURE() << "accepted";
        } catch (const eng::ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A run loaded within a frame (begun from the home screen) says so, for its replay to load it so;
// one begun with the program, and every replay written before, has no such line.
TEST(Replay, ARunLoadedWithinAFrameSaysSoAndOneBegunWithTheProgramKeepsItsText) {
    eng::Replay begun_with_program = sample();
    std::string text = eng::replay_text(begun_with_program);
    EXPECT_EQ(text.find("loaded"), std::string::npos) << text;
    EXPECT_FALSE(eng::parse_replay(text, "r.txt").loaded_in_frame);

    eng::Replay from_home = sample();
    // The flag is the one difference from the run above, so the extra line can come from nothing
    // else.
    from_home.loaded_in_frame = true;
    std::string home_text = eng::replay_text(from_home);
    // The line's place is fixed too, directly after the result.
    EXPECT_NE(home_text.find("\nresult 57 12\nloaded in-frame\n"), std::string::npos) << home_text;
    eng::Replay back = eng::parse_replay(home_text, "r.txt");
    EXPECT_TRUE(back.loaded_in_frame);
    // The printed text stays the same after a round trip, so the flag is not lost when a replay is
    // stored again.
    EXPECT_EQ(eng::replay_text(back), home_text);
}

// A replay kept from before the screen was recorded was played on the 540 x 960 screen, and is
// written back with that screen named.
TEST(Replay, AReplayWithoutItsScreenWasPlayedOnTheNineBySixteenOne) {
    // Taking the line out of the sample gives the older form; its 540 x 1169 is gone from the
    // text, so the size found must be the default.
    eng::Replay old = eng::parse_replay(with_line("screen", ""), "old.txt");
    EXPECT_EQ(old.screen, (eng::Screen{540, 960}));
    EXPECT_EQ(old.events, sample().events);
    EXPECT_NE(eng::replay_text(old).find("\nscreen 540 960\n"), std::string::npos);
    // Both ends of the allowed heights, 960 and 1280, and the one landscape size. The refusals
    // above sit just beside them: 959, 1281 and 960 x 541.
    for (eng::Screen s : {eng::Screen{540, 960}, eng::Screen{540, 1280}, eng::Screen{960, 540}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        std::string line = "screen " + std::to_string(s.width) + " " + std::to_string(s.height);
        EXPECT_EQ(eng::parse_replay(with_line("screen", line), "r.txt").screen, s);
    }
}

// A terminal shown the message of a hostile file is not driven by it.
TEST(Replay, ARefusalShowsNoRawControlBytesOfTheFile) {
    // Two escape sequences a terminal would act on, and a long word that ends in 0x9b, a control
    // byte above the ASCII range.
    for (std::string word : {std::string("\x1b]0;owned\x07"), std::string("\x1b[31mred"),
                             std::string(500, 'x') + "\x9b"}) {
        SCOPED_TRACE(word);
        // Each word is tried in two places that quote it in their message: as an unknown first
        // word, and as the verb of an input.
        for (std::string text : {word + " 1\n", header + "dt 0.1 3\n1 " + word + "\n"}) {
            try {
                eng::parse_replay(text, "r.txt");
                ADD_FAILURE() << "accepted";
            } catch (const eng::ReplayError& e) {
                std::string message = e.what();
                // Taken as unsigned, a byte such as 0x9b is 155 and is reported as that, where a
                // signed char would make it negative.
                for (unsigned char c : message)
                    EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int(c) << " in " << message;
                // The 500 letters cannot appear in full, so a long word has to be cut as well as
                // cleaned of control bytes.
                EXPECT_LT(message.size(), 200u);
            }
        }
    }
}

// What the reader accepts, the writer prints in its own form, and that reads back the same.
TEST(Replay, WhatTheReaderAcceptsTheWriterPrintsBackTheSame) {
    std::string good = eng::replay_text(sample());
    std::string cases[] = {
        good,
        // Blanks, tabs, comments and carriage returns where a hand or another system puts them.
        "  replay 1   # a comment\r\nscenes\t9f\nseed ABCDEF 0\nmode normal\n\nclock 1.50 0.0 "
        "1\nresult 3 4\ndt 0.016666668 2\ndt 0.02 1\n0   press   270.0  480\n2 dialog  Play "
        "again  \n2 key enter\n",
        header + "pref CasualMode 1\ndt 1e-3 1\n0 move -0 -65536\n0 release\n0 unfocus\n0 keydown "
                 "space\n0 keyup space\n0 dialog cancel\n",
    };
    // The odd texts need not equal their printed form. What must hold is that one printing settles
    // it: parsing and printing again changes nothing.
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::string printed = eng::replay_text(eng::parse_replay(text, "r.txt"));
        EXPECT_EQ(eng::replay_text(eng::parse_replay(printed, "printed")), printed);
    }
    // The canonical form of an odd line.
    std::string printed = eng::replay_text(eng::parse_replay(cases[1], "r.txt"));
    // 270.0 loses its needless decimal, and the blanks before and after the dialog's label go,
    // while the single one inside it stays.
    EXPECT_NE(printed.find("\n0 press 270 480\n2 dialog Play again\n"), std::string::npos)
        << printed;
    // The seed is read as hexadecimal in either case and printed in lower case.
    EXPECT_NE(printed.find("\nseed abcdef 0\n"), std::string::npos) << printed;
}

TEST(Replay, OnlyARegularFileOfAReplaysSizeIsRead) {
    test::TempDir dir("replay-file");
    std::string good = eng::replay_text(sample());
    test::write_file(dir / "good.txt", good);
    // Shows that the file checks let a proper replay through unchanged, before the files they must
    // stop.
    EXPECT_EQ(eng::replay_text(eng::load_replay(dir / "good.txt")), good);

    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "folder.txt");
    {
        // Sparse: the size is claimed without a byte written.
        std::ofstream(dir / "huge.txt") << good;
        // One byte over the limit, and the file begins with a good replay, so its size is what
        // must refuse it.
        std::filesystem::resize_file(dir / "huge.txt", eng::replay_limits::max_file_bytes + 1);
    }
    struct Case {
        std::string file, message;
    } cases[] = {
        {"fifo.txt", "fifo.txt: not a regular file"}, // and read without waiting for a writer
        {"folder.txt", "folder.txt: not a regular file"},
        {"huge.txt", "huge.txt: larger than a replay can be"},
        {"missing.txt", "missing.txt: cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            eng::load_replay(dir / c.file);
            ADD_FAILURE() << "accepted";
        } catch (const eng::ReplayError& e) {
            // The expected part starts with the file's name, so the message must say which file
            // was refused as well as why.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Distance decides first and stars only break a tie. The order is strict: a run is not better than
// its equal, so keeping the same result twice does not count as an improvement.
TEST(Replay, BetterMeansLongerThenMoreStars) {
    EXPECT_TRUE(eng::better_run({10, 0}, {9, 50}));
    EXPECT_TRUE(eng::better_run({10, 3}, {10, 2}));
    EXPECT_FALSE(eng::better_run({10, 2}, {10, 2}));
    EXPECT_FALSE(eng::better_run({9, 50}, {10, 0}));
}

// What a frame's input looks like from the game's side.
struct Seen {
    bool down, up, held;
    eng::Vec2 press, pointer;
    bool tap, tap_up, back, enter, focus_lost;
    bool operator==(const Seen& o) const {
        // Coordinates are compared exactly, without a tolerance, because the text form is meant to
        // give back the same floats.
        return down == o.down && up == o.up && held == o.held && press.x == o.press.x &&
               press.y == o.press.y && pointer.x == o.pointer.x && pointer.y == o.pointer.y &&
               tap == o.tap && tap_up == o.tap_up && back == o.back && enter == o.enter &&
               focus_lost == o.focus_lost;
    }
};

// Has to be called after a frame's events are fed and before the world's frame() runs, at the same
// point for both worlds, or the two would not be comparable.
Seen seen(const eng::Input& in) {
    return {in.pointer_went_down(),
            in.pointer_went_up(),
            in.pointer_held(),
            in.press_position(),
            in.pointer_position(),
            in.key_went_down(eng::Key::Tap),
            in.key_went_down(eng::Key::TapRelease),
            in.key_went_down(eng::Key::Back),
            in.key_went_down(eng::Key::Enter),
            in.focus_lost()};
}

using Feed = std::function<void(eng::Input&)>;

// Feeds each frame's raw events to a world while recording, then plays the recording, as its
// text reads back, into a second world: every frame must read the same input.
void expect_replayed_alike(const std::vector<Feed>& frames) {
    test::WorldFixture live, again;
    // Both worlds start empty and get the same frames, so a difference in what they read comes
    // from the recording.
    eng::World& a = live.start_empty();
    eng::ReplayRecorder recorder;
    // Only the times and events are cleared. The scenes, seed and clock lines must stay, as
    // parse_replay refuses a text without them.
    eng::Replay start = sample(); // a header that reads back
    start.frame_times.clear();
    start.events.clear();
    recorder.begin(std::move(start));
    std::vector<Seen> first;
    for (const Feed& feed : frames) {
        feed(a.input());
        first.push_back(seen(a.input()));
        // Captured after the feed and before the frame, the moment at which playback applies the
        // same events to the second world.
        recorder.capture(a.input(), 1 / 60.0f);
        a.frame(1 / 60.0f);
    }
    // The recording goes through its text, so digits lost in printing or a verb the reader does
    // not know would show up here and not only in a stored file.
    eng::Replay replay =
        eng::parse_replay(eng::replay_text(*recorder.finish("normal", {})), "recorded.txt");
    eng::World& b = again.start_empty();
    eng::ScriptPlayer player(eng::replay_script(replay), {});
    for (size_t n = 0; n < frames.size(); ++n) {
        // apply returns false once the script quits. Stopping the test here keeps a quit that
        // comes too early from being followed by frames without input.
        ASSERT_TRUE(player.apply(b));
        EXPECT_TRUE(seen(b.input()) == first[n]) << "frame " << n;
        // Uses the recorded frame time, not the constant from above, so this also needs one stored
        // time for each captured frame.
        b.frame(replay.frame_times[n]);
    }
    EXPECT_FALSE(player.apply(b)) << "the replay quits after its last frame";
}

TEST(ReplayRecorder, EveryKindOfInputReadsTheSameWhenPlayedBack) {
    // A frame without events shows what lasts and what does not: a held key is still held, while a
    // press or release must not be seen a second time.
    auto nothing = [](eng::Input&) {};
    struct Case {
        const char* what;
        std::vector<Feed> frames;
    } cases[] = {
        {"a tap over two frames",
         {[](eng::Input& i) {
              i.press({10.5f, 20.25f});
          },
          [](eng::Input& i) { i.release(); }, nothing}},
        {"press and release in one frame",
         {nothing,
          [](eng::Input& i) {
              // Both events belong to one frame, so the recording has to hold them as two lines
              // with the same frame number.
              i.press({1, 2});
              i.release();
          },
          nothing}},
        {"a release and a new press in one frame",
         {[](eng::Input& i) {
              i.press({5, 5});
          },
          [](eng::Input& i) {
              // Order within the frame matters: played the other way round, the press would be
              // followed by its release and the pointer would not be held.
              i.release();
              i.press({300.125f, 700});
          },
          [](eng::Input& i) { i.release(); }}},
        {"a drag that ends elsewhere",
         {[](eng::Input& i) {
              i.press({100, 100});
          },
          [](eng::Input& i) {
              // A move without a press or release must be recorded by itself, and leave the press
              // position where the drag began.
              i.move({150, 90});
          },
          [](eng::Input& i) {
              // The pointer moves and lets go in one frame, so the release must not hide the last
              // position.
              i.move({400.5f, 800});
              i.release();
          }}},
        {"keys held and let go, back, enter, the focus moved and focus loss",
         {[](eng::Input& i) { i.key(eng::Key::Tap); }, nothing,
          [](eng::Input& i) { i.key(eng::Key::TapRelease); },
          [](eng::Input& i) {
              // Two keys in one frame, each of which must come through.
              i.key(eng::Key::Back);
              i.key(eng::Key::Enter);
          },
          [](eng::Input& i) {
              i.key(eng::Key::Next);
              i.key(eng::Key::Previous);
          },
          [](eng::Input& i) { i.lose_focus(); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each call builds its own worlds and recorder, so a pointer or key left down in one case
        // does not reach the next.
        expect_replayed_alike(c.frames);
    }
}

} // namespace

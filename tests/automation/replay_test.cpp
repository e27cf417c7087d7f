/*
 * Checks that a recorded run survives being written as text, read back and played again. The text
 * tests turn a sample replay into text and parse it, or feed the parser damaged text and look for
 * the file and line in the error. The recorder test goes the whole way round: raw input is fed to
 * one world and captured, the finished replay becomes a script, and a ScriptPlayer applies that
 * script to a second world, whose input must read the same frame by frame.
 */
#include "platform/automation/replay.h"
#include "platform/automation/replay_recorder.h"
#include "platform/automation/script_player.h"
#include "tests/support/world_fixture.h"

#include <gtest/gtest.h>

namespace {

// Values are picked to expose rounding or merging. 0.1 + 0.2 is 0.30000000000000004 as a double,
// the seed halves fill 64 bits, and a scale of 0 must not be mistaken for an absent one. The frame
// times hold two equal values, a different one, then the first value again, so only the leading
// pair may share a line.
eng::Replay sample() {
    eng::Replay r;
    r.scenes = "9f3a0c";
    r.seed = {0x0123456789abcdefull, 0xfedcba9876543210ull};
    r.mode = "casual";
    r.clock = 12.345678901234567;
    r.real_clock = 0.1 + 0.2; // not a short decimal
    r.scale = 0;
    r.result = {57, 12};
    r.prefs = {{"CasualMode", 1}, {"Sound", 0}};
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
    EXPECT_EQ(back.result, r.result);
    EXPECT_EQ(back.prefs, r.prefs);
    EXPECT_EQ(back.frame_times, r.frame_times);
    EXPECT_EQ(back.events, r.events);
    // Writing the parsed replay again must give identical text, which also catches a field that
    // reads back well but is written differently the second time.
    EXPECT_EQ(eng::replay_text(back), text);
    // Equal frame times in a row share a line.
    EXPECT_NE(text.find("dt 0.016666668 2\n"), std::string::npos) << text;
    // The script ends with a quit after the last frame.
    auto script = eng::replay_script(back);
    // Three recorded events and the quit make four. Frames count from 0, so the four frame times
    // belong to frames 0 to 3 and the quit falls on frame 4.
    ASSERT_EQ(script.size(), 4u);
    EXPECT_EQ(script.back().verb, eng::ScriptEvent::Verb::Quit);
    EXPECT_EQ(script.back().frame, 4u);
}

TEST(Replay, ADamagedFileIsRefusedWithItsLine) {
    std::string good = eng::replay_text(sample());
    // The message only has to occur somewhere in the error. That lets the case built on the good
    // text leave out its line number, which depends on how many lines the sample takes.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"hello\n", "r.txt:1: unknown line 'hello'"},
        {"scenes abc\ndt 0.1 3\n", "r.txt: not a Driftwell replay"},
        {"replay 2\n", "r.txt:1: replay format 2 is not one this game can play"},
        {"replay 1\n", "r.txt: holds no frames"},
        {"replay 1\ndt 0.1 0\n", "r.txt:2: a malformed 'dt' line"},
        {"replay 1\ndt -0.1 3\n", "r.txt:2: a malformed 'dt' line"},
        {"replay 1\nseed 12 zz\ndt 0.1 3\n", "r.txt:2: a malformed 'seed' line"},
        {"replay 1\nresult 5\ndt 0.1 3\n", "r.txt:2: a malformed 'result' line"},
        {"replay 1\ndt 0.1 3\n2 jump\n", "r.txt:3: unknown verb 'jump'"},
        {good + "7 key jump\n", "key takes one of space"},
        {"replay 1\nmode\ndt 0.1 3\n", "r.txt:2: a malformed 'mode' line"},
    };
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

TEST(Replay, BetterMeansLongerThenMoreStars) {
    // Distance decides first, so 50 stars cannot make up for one unit less; stars count only at
    // equal distance, and a full tie is not better.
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
    // Positions are compared exactly, without a tolerance, because a replay that is slightly off
    // could drift away from the recorded run.
    bool operator==(const Seen& o) const {
        return down == o.down && up == o.up && held == o.held && press.x == o.press.x &&
               press.y == o.press.y && pointer.x == o.pointer.x && pointer.y == o.pointer.y &&
               tap == o.tap && tap_up == o.tap_up && back == o.back && enter == o.enter &&
               focus_lost == o.focus_lost;
    }
};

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

// Feeds each frame's raw events to a world while recording, then plays the recording into a
// second world: every frame must read the same input.
void expect_replayed_alike(const std::vector<Feed>& frames) {
    test::WorldFixture live, again;
    eng::World& a = live.start_empty();
    eng::ReplayRecorder recorder;
    recorder.begin({});
    std::vector<Seen> first;
    for (const Feed& feed : frames) {
        // Input is fed, read and captured before frame() runs, and the second pass also reads
        // between apply() and frame(). Both worlds are thus compared at the same moment of a
        // frame, before the game has acted on the input.
        feed(a.input());
        first.push_back(seen(a.input()));
        recorder.capture(a.input(), 1 / 60.0f);
        a.frame(1 / 60.0f);
    }
    eng::Replay replay = *recorder.finish("normal", {});
    eng::World& b = again.start_empty();
    eng::ScriptPlayer player(eng::replay_script(replay), {});
    for (size_t n = 0; n < frames.size(); ++n) {
        // A failed ASSERT leaves only this function, not the test that called it, so the remaining
        // cases still run.
        ASSERT_TRUE(player.apply(b));
        EXPECT_TRUE(seen(b.input()) == first[n]) << "frame " << n;
        // The step comes from the recording rather than from the constant used above, so the
        // second world advances by what was captured.
        b.frame(replay.frame_times[n]);
    }
    EXPECT_FALSE(player.apply(b)) << "the replay quits after its last frame";
}

TEST(ReplayRecorder, EveryKindOfInputReadsTheSameWhenPlayedBack) {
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
              // Both edges fall in one frame, so the pointer is no longer held when the frame is
              // read; recording only the held state would lose this tap. The empty frame before it
              // puts the events on frame 1 instead of 0.
              i.press({1, 2});
              i.release();
          },
          nothing}},
        {"a release and a new press in one frame",
         {[](eng::Input& i) {
              i.press({5, 5});
          },
          [](eng::Input& i) {
              // Order within the frame matters: played back as press then release, the pointer
              // would end up let go instead of held at the new place.
              i.release();
              i.press({300.125f, 700});
          },
          [](eng::Input& i) { i.release(); }}},
        {"a drag that ends elsewhere",
         {[](eng::Input& i) {
              i.press({100, 100});
          },
          [](eng::Input& i) {
              i.move({150, 90});
          },
          [](eng::Input& i) {
              // The move has to be replayed before the release, so that the pointer ends at its
              // last position, far from where it was pressed.
              i.move({400.5f, 800});
              i.release();
          }}},
        {"keys held and let go, back, enter and focus loss",
         {[](eng::Input& i) { i.key(eng::Key::Tap); }, nothing,
          [](eng::Input& i) { i.key(eng::Key::TapRelease); },
          [](eng::Input& i) {
              i.key(eng::Key::Back);
              i.key(eng::Key::Enter);
          },
          [](eng::Input& i) { i.lose_focus(); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_replayed_alike(c.frames);
    }
}

} // namespace

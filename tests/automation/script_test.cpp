/*
 * Checks how script text becomes a list of events. Each line holds a frame number, a verb and
 * perhaps an argument, which ends up as a point, a target string or a key. The tests pass short
 * texts to parse_script() and inspect the returned events, or expect a ScriptError naming the file
 * and line. The name "s.txt" is only a label for those messages and for an event's where.
 */
#include "platform/automation/script.h"

#include <gtest/gtest.h>

namespace {

using Verb = eng::ScriptEvent::Verb;

// The text puts frame 12 before frame 3, yet the events come out sorted by frame. Events of the
// same frame keep their written order, so the press on frame 3 stays ahead of the release. Nine
// events remain once the comment line is dropped.
TEST(Script, ReadsEveryVerbInFrameOrderAndSkipsComments) {
    auto events = eng::parse_script(R"(# a comment line
12 tap 100 200   # trailing comment
3 press
3 release
40 tap Canvas/Play Button
41 dialog PRIVACY POLICY
42 dialog cancel
50 dump out/state.json
51 screenshot shot.png
60 quit
)",
                                    "s.txt");
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0].verb, Verb::Press);
    // A press may come without coordinates; its point is then empty rather than zero.
    EXPECT_FALSE(events[0].point);
    EXPECT_EQ(events[1].verb, Verb::Release);
    EXPECT_EQ(events[2].frame, 12u);
    EXPECT_EQ(events[2].verb, Verb::Tap);
    EXPECT_EQ(events[2].point->x, 100);
    EXPECT_EQ(events[2].point->y, 200);
    EXPECT_EQ(events[3].target, "Canvas/Play Button");
    EXPECT_EQ(events[4].target, "PRIVACY POLICY");
    EXPECT_EQ(events[5].target, "cancel");
    EXPECT_EQ(events[6].verb, Verb::Dump);
    EXPECT_EQ(events[6].target, "out/state.json");
    EXPECT_EQ(events[7].verb, Verb::Screenshot);
    EXPECT_EQ(events[8].verb, Verb::Quit);
}

TEST(Script, ABadLineIsRefusedWithItsLineNumber) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 tap\nten tap", "s.txt:2: expected a frame number first, got 'ten'"},
        {"5", "s.txt:1: expected a verb after the frame number"},
        {"\n\n5 jump", "s.txt:3: unknown verb 'jump'"},
        {"5 release now", "s.txt:1: release takes no arguments"},
        {"5 dump", "s.txt:1: dump takes a file name"},
        {"5 dialog", "s.txt:1: dialog takes a button label or 'cancel'"},
        {"5 tap 10 20 30", "s.txt:1: tap takes X Y, an object name, or nothing"},
        {"-1 tap", "s.txt:1: expected a frame number first, got '-1'"},
        {"5 tap nan nan", "s.txt:1: tap takes finite screen coordinates, got 'nan nan'"},
        {"5 press 1e39 10", "s.txt:1: press takes finite screen coordinates"},
        {"5 tap 10 twenty", "s.txt:1: tap takes X Y, an object name, or nothing"},
        {"5 key", "s.txt:1: key takes one of space, escape, enter, a, b"},
        {"5 key space bar", "s.txt:1: key takes one of"},
        {"5 quit # done\n6 quit now", "s.txt:2: quit takes no arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            eng::parse_script(c.text, "s.txt");
            ADD_FAILURE() << "accepted";
        } catch (const eng::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Tabs, form feeds, vertical tabs and a carriage return count as blanks too, so a line ending in
// \r\n reads like any other. Only the ends are trimmed: the space inside "Play Button" is part of
// the name.
TEST(Script, TrailingBlanksAndCommentsAreNoPartOfTheLine) {
    struct Case {
        const char* text;
        Verb verb;
        const char* target;
    } cases[] = {
        {"5 tap   # start", Verb::Tap, ""},
        {"5 release ", Verb::Release, ""},
        {"5 quit\t", Verb::Quit, ""},
        {"5 press\r", Verb::Press, ""},
        {"5 tap Canvas/Play Button \t# the big one", Verb::Tap, "Canvas/Play Button"},
        {"5 tap Canvas/Play Button\f", Verb::Tap, "Canvas/Play Button"},
        {"5 dump \v out/state.json\f\v", Verb::Dump, "out/state.json"},
        {"5 dump out/state.json   ", Verb::Dump, "out/state.json"},
        {"5 dialog RATE NOW\t", Verb::Dialog, "RATE NOW"},
        {"5 key escape # back", Verb::Key, "escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Declared outside the macro, whose statement has a scope of its own, so the events can be
        // inspected afterwards.
        std::vector<eng::ScriptEvent> events;
        ASSERT_NO_THROW(events = eng::parse_script(c.text, "s.txt"));
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].verb, c.verb);
        EXPECT_EQ(events[0].target, c.target);
        EXPECT_FALSE(events[0].point);
        EXPECT_EQ(events[0].where, "s.txt:1");
    }
}

TEST(Script, KeyNamesStandForTheTapTheBackOrTheEnterKey) {
    auto events =
        eng::parse_script("1 key space\n2 key enter\n3 key a\n4 key escape\n5 key b\n", "s.txt");
    ASSERT_EQ(events.size(), 5u);
    // Space and a give the same key, as do escape and b. The entries follow the frames 1 to 5, so
    // index i here matches event i.
    const eng::Key want[] = {eng::Key::Tap, eng::Key::Enter, eng::Key::Tap, eng::Key::Back,
                             eng::Key::Back};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].verb, Verb::Key);
        EXPECT_EQ(events[i].key, want[i]) << events[i].target;
    }
}

} // namespace

#include "platform/automation/script.h"

#include <gtest/gtest.h>

namespace {

using Verb = eng::ScriptEvent::Verb;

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

// Blanks after the last word, before a comment or at the end of a line, belong to no argument.
TEST(Script, BlanksAfterTheLastWordAreNotAnArgument) {
    auto events = eng::parse_script("1 release   # let go\n"
                                    "2 tap \t\n"
                                    "3 dump  out/state.json \r\n"
                                    "4 tap Canvas/Play Button\f\n"
                                    "60 quit   # the end\n",
                                    "s.txt");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].verb, Verb::Release);
    EXPECT_EQ(events[1].verb, Verb::Tap);
    EXPECT_EQ(events[1].target, "");
    EXPECT_FALSE(events[1].point);
    EXPECT_EQ(events[2].target, "out/state.json");
    EXPECT_EQ(events[3].target, "Canvas/Play Button");
    EXPECT_EQ(events[4].verb, Verb::Quit);
    try {
        eng::parse_script("5 dump \t \r", "s.txt");
        ADD_FAILURE() << "a dump with blanks for a file name was accepted";
    } catch (const eng::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("s.txt:1: dump takes a file name"), std::string::npos);
    }
}

} // namespace

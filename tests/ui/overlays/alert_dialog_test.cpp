/*
 * Drives the alert dialog by script, pointer and focus keys, and checks which actions run, what is
 * drawn, what is dumped and what goes into the record. A shared fixture builds the requests, and
 * their actions append to one list, so comparing that list shows what ran, how often and in what
 * order. Pointer tests show the dialog, draw it, and look up a text's rectangle in the draw list,
 * so they hold no button coordinates. The last test repeats the drawing checks on a tall and a
 * wide screen.
 */
#include "platform/engine/platform_record.h"
#include "platform/ui/overlays/alert_dialog.h"
#include "platform/ui/overlays/text_layout.h"
#include "tests/ui/overlays/overlay_probe.h"

#include <gtest/gtest.h>

namespace {

struct DialogFixture {
    eng::PlatformRecord record;
    // Built from the record, which must therefore be declared above it: members are initialised in
    // declaration order.
    eng::AlertDialog dialog{record};
    eng::Screen screen;
    std::vector<std::string> ran;

    // The actions capture this fixture by pointer, so it must not be copied or moved and must
    // outlive any use of the request.
    eng::DialogRequest request(bool with_negative = false) {
        eng::DialogRequest r;
        r.title = "Select Orientation";
        // The trailing spaces and newline matter: the dump test expects them back unchanged.
        r.message = "Pick one.   \n ";
        // Notes whether the dialog is open at the moment the action runs. "positive:0" means it
        // had already closed, which is what lets an action show another dialog.
        r.positive = {"Landscape",
                      [this] { ran.push_back("positive:" + std::to_string(dialog.is_open())); }};
        r.neutral = {"Portrait", [this] { ran.push_back("neutral"); }};
        // Without this the request has two buttons, which also changes where the focus keys wrap.
        if (with_negative)
            r.negative = eng::DialogButton{"Never", [this] { ran.push_back("negative"); }};
        r.on_cancel = [this] { ran.push_back("cancel"); };
        return r;
    }
    // Presses and releases at the centre of the drawn button that reads `label`.
    void tap_button(const std::string& label) {
        eng::UiDrawList list;
        dialog.draw(list, screen);
        // The match is exact and on the drawn text, so callers pass "LANDSCAPE" although the
        // request says "Landscape". A failed assertion leaves only this helper, not the calling
        // test.
        auto rect = test::rect_of_text(list, label);
        ASSERT_TRUE(rect) << "no button " << label << " in " << test::all_texts(list);
        EXPECT_TRUE(dialog.handle_press(test::centre(*rect), screen));
        EXPECT_TRUE(dialog.handle_release(test::centre(*rect), screen));
    }
};

enum class Way { Script, Tap, Cancel, Outside };
struct ChoiceCase {
    const char* name;
    Way way;
    // Left empty for Cancel and Outside, which name no button.
    const char* label;
    bool negative;
    const char* expected;
};

class AlertDialogChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(AlertDialogChoice, RunsOneActionAndCloses) {
    const ChoiceCase& c = GetParam();
    DialogFixture f;
    f.dialog.show(f.request(c.negative));
    switch (c.way) {
    case Way::Script:
        // The script goes by the request's label and ignores case, so it needs no drawing first.
        EXPECT_TRUE(f.dialog.press_button(c.label));
        break;
    case Way::Tap:
        f.tap_button(c.label);
        break;
    case Way::Cancel:
        EXPECT_TRUE(f.dialog.cancel());
        break;
    case Way::Outside:
        // The corner point lies outside the panel on the default screen. Both halves of the tap
        // must be taken by the dialog, and together they count as a cancel.
        EXPECT_TRUE(f.dialog.handle_press({5, 5}, f.screen));
        EXPECT_TRUE(f.dialog.handle_release({5, 5}, f.screen));
        break;
    }
    EXPECT_FALSE(f.dialog.is_open());
    EXPECT_EQ(f.dialog.to_json(), nullptr);
    // Comparing the whole list also catches a second action, such as a cancel running after a
    // button's own.
    EXPECT_EQ(f.ran, std::vector<std::string>{c.expected});
}

// The final lambda turns each case's name into the test's suffix, so names must be unique and
// alphanumeric, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Ways, AlertDialogChoice,
    testing::Values(ChoiceCase{"ScriptPositive", Way::Script, "Landscape", false, "positive:0"},
                    ChoiceCase{"ScriptIgnoresCase", Way::Script, "PORTRAIT", false, "neutral"},
                    ChoiceCase{"ScriptNegative", Way::Script, "Never", true, "negative"},
                    ChoiceCase{"TapPositive", Way::Tap, "LANDSCAPE", false, "positive:0"},
                    ChoiceCase{"TapNeutral", Way::Tap, "PORTRAIT", true, "neutral"},
                    ChoiceCase{"TapNegative", Way::Tap, "NEVER", true, "negative"},
                    ChoiceCase{"Cancel", Way::Cancel, "", false, "cancel"},
                    ChoiceCase{"PressOutside", Way::Outside, "", false, "cancel"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a pointer: the focus keys ring a button, from the first and wrapping either way, and
// Enter presses the ringed one; with no ring Enter chooses nothing.
TEST(AlertDialog, TheFocusKeysRingAButtonAndEnterPressesIt) {
    struct Case {
        // One move_focus call per entry. With two buttons 1, 1, 1 goes Landscape, Portrait,
        // Landscape; with three, 1, -1 goes from Landscape round to Never.
        std::vector<int> steps;
        bool negative;
        std::vector<std::string> expected; // empty: still open
    } cases[] = {
        {{}, false, {}},
        {{1}, false, {"positive:0"}},
        {{1, 1}, false, {"neutral"}},
        {{1, 1, 1}, false, {"positive:0"}},
        {{-1}, false, {"neutral"}},
        {{-1}, true, {"negative"}},
        {{1, -1}, true, {"negative"}},
    };
    for (const Case& c : cases) {
        // A new fixture per case keeps the ring and the list of actions from carrying over.
        DialogFixture f;
        f.dialog.show(f.request(c.negative));
        for (int step : c.steps)
            f.dialog.move_focus(step);
        EXPECT_EQ(f.dialog.press_focused(), !c.expected.empty());
        EXPECT_EQ(f.dialog.is_open(), c.expected.empty());
        EXPECT_EQ(f.ran, c.expected);
    }
    // A dialog shown from an action starts with no ring.
    DialogFixture f;
    eng::DialogRequest first = f.request();
    // Replaces the recording action with one that shows a second dialog while the first is being
    // answered.
    first.positive.action = [&f] { f.dialog.show(f.request()); };
    f.dialog.show(std::move(first));
    f.dialog.move_focus(1);
    EXPECT_TRUE(f.dialog.press_focused());
    EXPECT_TRUE(f.dialog.is_open());
    // Had the ring carried over, this second Enter would have chosen Landscape in a dialog that
    // had only just appeared.
    EXPECT_FALSE(f.dialog.press_focused());
}

TEST(AlertDialog, StaysOpenWithoutAChoice) {
    DialogFixture f;
    f.dialog.show(f.request());
    // One letter short: a label must match in full, not by its beginning.
    EXPECT_FALSE(f.dialog.press_button("Landscap"));
    // Pressed on a button but released off it: no choice, like any button.
    eng::UiDrawList list;
    // One drawing serves all the points below, because nothing in this test closes or changes the
    // dialog.
    f.dialog.draw(list, f.screen);
    auto rect = test::rect_of_text(list, "LANDSCAPE");
    ASSERT_TRUE(rect);
    EXPECT_TRUE(f.dialog.handle_press(test::centre(*rect), f.screen));
    // 30 px above the label's rectangle is off the button. The dialog still takes the release, so
    // it does not pass on to the game.
    EXPECT_TRUE(f.dialog.handle_release({rect->x + rect->w / 2, rect->y - 30}, f.screen));
    // A press inside the panel but on no button is taken and does nothing.
    auto title = test::rect_of_text(list, "Select Orientation");
    ASSERT_TRUE(title);
    EXPECT_TRUE(f.dialog.handle_press(test::centre(*title), f.screen));
    EXPECT_TRUE(f.dialog.handle_release(test::centre(*title), f.screen));
    EXPECT_TRUE(f.dialog.is_open());
    EXPECT_TRUE(f.ran.empty());
}

TEST(AlertDialog, DumpShowsTheExactTextsAndIsNullWhenClosed) {
    DialogFixture f;
    EXPECT_EQ(f.dialog.to_json(), nullptr);
    f.dialog.show(f.request(true));
    // Buttons are listed positive, neutral, negative, with the labels as requested rather than in
    // the capitals they are drawn in.
    EXPECT_EQ(f.dialog.to_json(), (eng::Json{{"title", "Select Orientation"},
                                             {"message", "Pick one.   \n "},
                                             {"buttons", {"Landscape", "Portrait", "Never"}}}));
}

TEST(AlertDialog, ADialogShownFromAnActionOpensAndTheOneBeneathReturns) {
    DialogFixture f;
    f.dialog.show(f.request());
    eng::DialogRequest second = f.request();
    second.title = "Second";
    eng::DialogRequest third = f.request();
    third.title = "Third";
    // Captures a copy of the second request, so the action carries its own and needs only the
    // fixture by reference.
    third.positive.action = [&f, second] { f.dialog.show(second); };
    f.dialog.show(third);

    // Third lies on top and takes the press; its action shows Second. Cancelling Second then
    // uncovers the first dialog, still waiting for its answer.
    EXPECT_TRUE(f.dialog.press_button("Landscape"));
    EXPECT_EQ(f.dialog.to_json()["title"], "Second");
    EXPECT_TRUE(f.dialog.cancel());
    EXPECT_EQ(f.dialog.to_json()["title"], "Select Orientation");
    f.dialog.close_all();
    EXPECT_FALSE(f.dialog.is_open());
    // The single entry comes from cancelling Second. Third's replaced action adds nothing to the
    // list.
    EXPECT_EQ(f.ran, std::vector<std::string>{"cancel"});  // closing all runs nothing
    EXPECT_FALSE(f.dialog.handle_press({5, 5}, f.screen)); // closed: the pointer is the game's
}

TEST(AlertDialog, RecordsShowsAndChoices) {
    DialogFixture f;
    f.dialog.show(f.request());
    f.dialog.press_button("Portrait");
    auto entries = f.record.entries("dialogs");
    // Asserted rather than expected, since the lines below index both entries. Two in all also
    // means that closing after a choice adds no entry of its own.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["event"], "shown");
    EXPECT_EQ(entries[0]["buttons"], (eng::Json{"Landscape", "Portrait"}));
    EXPECT_EQ(
        entries[1],
        (eng::Json{{"event", "pressed"}, {"title", "Select Orientation"}, {"button", "Portrait"}}));
}

// A long message on either screen shape: every text inside its own rectangle, the panel on
// screen, buttons big enough for a thumb.
class AlertDialogLayout : public testing::TestWithParam<eng::Screen> {};

TEST_P(AlertDialogLayout, LongMessageFitsTheScreen) {
    DialogFixture f;
    f.screen = GetParam();
    eng::DialogRequest r = f.request(true);
    r.title = "WE VALUE YOUR PRIVACY ";
    // Four paragraphs replace the short message, mixing ordinary wrapping, a double space, blank
    // lines and a word too long to break at a space.
    r.message.clear();
    for (int i = 0; i < 4; ++i)
        r.message +=
            "To continue playing,  you need to confirm that you have read and agree to our Privacy "
            "Policy and some extraordinarily-long-words-that-cannot-break.\n\n";
    f.dialog.show(r);
    eng::UiDrawList list;
    f.dialog.draw(list, f.screen);
    ASSERT_FALSE(list.items.empty());
    // The backdrop has to come first in the list to lie beneath the rest, and an alpha below one
    // leaves the game visible through it.
    const eng::UiDraw& backdrop = list.items.front();
    EXPECT_EQ(backdrop.rect.w, static_cast<float>(f.screen.width));
    EXPECT_LT(backdrop.color.a, 1.0f);
    int buttons = 0;
    for (const eng::UiDraw& item : list.items) {
        // The vertical bounds apply to panels and texts alike; the checks after the kind test are
        // for texts only.
        EXPECT_GE(item.rect.y, 0.0f);
        EXPECT_LE(item.rect.y + item.rect.h, static_cast<float>(f.screen.height));
        if (item.kind != eng::UiDraw::Kind::Text) continue;
        EXPECT_LE(eng::text_width(item.text, item.font_size), item.rect.w) << item.text;
        // The height follows from the number of lines in the drawn text, with half a pixel of
        // leeway.
        EXPECT_LE(eng::text_height(eng::line_count(item.text), item.font_size), item.rect.h + 0.5f)
            << item.text;
        if (item.text == "LANDSCAPE" || item.text == "PORTRAIT" || item.text == "NEVER") {
            // Measured on the label's own item, so the text's rectangle itself must be at least 48
            // high.
            EXPECT_GE(item.rect.h, 48.0f);
            ++buttons;
        }
    }
    // Without this count, a missing or renamed button would skip the size check unnoticed.
    EXPECT_EQ(buttons, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, AlertDialogLayout,
                         testing::Values(eng::Screen{540, 960}, eng::Screen{960, 540}));

} // namespace

/*
 * Checks when the rating prompt appears and what each answer leaves behind. A request looks at
 * three stored preferences (requests so far, day of the first start, done mark) and, when due,
 * opens the alert dialog; a pressed button then changes those preferences and may send the store
 * page to the browser. The tests seed the preferences first, ask, answer through the dialog and
 * read the same preferences back. No program is started, since the browser is given a function
 * that only collects command lines.
 */
#include "platform/engine/platform_record.h"
#include "platform/services/browser.h"
#include "platform/services/rating_prompt.h"
#include "platform/ui/overlays/alert_dialog.h"
#include "tests/store/open_store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// A day number. The stored first start is counted in the same unit, so the difference of the two
// is the age in days.
constexpr int64_t today = 19850;

// The order of the members matters: the prompt is built from the preferences, dialog, browser and
// record above it, and the browser's function fills `started`.
struct RatingFixture {
    test::TempDir dir;
    test::OpenStore store{dir.path() / "driftwell.db"};
    eng::PlatformRecord record;
    eng::AlertDialog dialog{record};
    std::vector<std::vector<std::string>> started;
    // Answers true, so the browser takes the page as opened while the arguments are kept for
    // comparison.
    eng::Browser browser{record, store.log, false, [this](const std::vector<std::string>& argv) {
                             started.push_back(argv);
                             return true;
                         }};
    // The closing 3 and 2 are the limits the cases probe: the third request at the earliest, and
    // two days since the first start.
    eng::RatingPrompt prompt{store.prefs,
                             dialog,
                             browser,
                             record,
                             {"Enjoying it?", "Tell the world.", "Rate now", "Later", "Never",
                              "https://store.example/app?id=1", 3, 2},
                             [] { return today; }};

    // The fallback of -1 tells a key that was never written from one holding 0.
    int pref(const char* key) const { return store.prefs.get_int(key, -1); }
};

struct DueCase {
    const char* name;
    int requests_before;
    std::optional<int> days_since_first_start; // none: the first start was never noted
    int done;
    bool shown;
};

class RatingPromptConditions : public testing::TestWithParam<DueCase> {};

// Asked at a game-over it shows only when its own conditions hold; asked to show at once it shows
// whatever they are.
TEST_P(RatingPromptConditions, ShowsWhenDueAndAlwaysWhenForced) {
    const DueCase& c = GetParam();
    // Each way of asking gets its own fixture, because a request changes the stored state that the
    // next would see.
    for (bool forced : {false, true}) {
        RatingFixture f;
        f.store.prefs.set_int(eng::RatingPrompt::requests_key, c.requests_before);
        if (c.days_since_first_start)
            f.store.prefs.set_int(eng::RatingPrompt::first_start_key,
                                  static_cast<int>(today - *c.days_since_first_start));
        // With 0 the key is left unwritten, so these cases also cover a player who has never
        // answered.
        if (c.done) f.store.prefs.set_int(eng::RatingPrompt::done_key, c.done);

        if (forced) {
            f.prompt.show_now();
        } else {
            EXPECT_EQ(f.prompt.request_if_due(), c.shown);
        }
        EXPECT_EQ(f.dialog.is_open(), forced || c.shown) << (forced ? "forced" : "if due");
        // Either way of asking notes a missing first start as today. That makes the age 0 days,
        // which is why FirstStartUnknown is not shown despite 7 earlier requests.
        if (!c.days_since_first_start) {
            EXPECT_EQ(f.pref(eng::RatingPrompt::first_start_key), today);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RatingPromptConditions,
                         testing::Values(DueCase{"ThirdGameOverTwoDaysOn", 2, 2, 0, true},
                                         DueCase{"ManyGameOversLongAfter", 40, 300, 0, true},
                                         DueCase{"SecondGameOver", 1, 9, 0, false},
                                         DueCase{"OneDayOn", 7, 1, 0, false},
                                         DueCase{"SameDay", 7, 0, 0, false},
                                         DueCase{"FirstStartUnknown", 7, std::nullopt, 0, false},
                                         DueCase{"AlreadyRatedOrNever", 7, 9, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* label; // empty: dismissed
    int requests_after;
    int done_after;
    bool store_page_opened;
};

class RatingPromptChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(RatingPromptChoice, RecordsTheAnswer) {
    const ChoiceCase& c = GetParam();
    RatingFixture f;
    // Starting from 5 lets a count put back to 0 be told from one left alone.
    f.store.prefs.set_int(eng::RatingPrompt::requests_key, 5);
    f.prompt.show_now();
    EXPECT_EQ(f.dialog.to_json()["buttons"], (eng::Json{"Rate now", "Later", "Never"}));
    if (*c.label)
        EXPECT_TRUE(f.dialog.press_button(c.label));
    else
        EXPECT_TRUE(f.dialog.cancel());
    EXPECT_EQ(f.pref(eng::RatingPrompt::requests_key), c.requests_after);
    // Rate now and Never both set the mark to 1; Later and a dismissal leave it unwritten (-1) and
    // restart the count instead.
    EXPECT_EQ(f.pref(eng::RatingPrompt::done_key), c.done_after);
    using Argv = std::vector<std::vector<std::string>>;
    Argv expected;
    if (c.store_page_opened) expected.push_back({"xdg-open", "https://store.example/app?id=1"});
    EXPECT_EQ(f.started, expected);
}

INSTANTIATE_TEST_SUITE_P(Choices, RatingPromptChoice,
                         testing::Values(ChoiceCase{"Rate now", 5, 1, true},
                                         ChoiceCase{"Never", 5, 1, false},
                                         ChoiceCase{"Later", 0, -1, false},
                                         ChoiceCase{"", 0, -1, false}));

TEST(RatingPrompt, AskedAgainWhileOnScreenItDoesNotStackACopy) {
    RatingFixture f;
    f.store.prefs.set_int(eng::RatingPrompt::requests_key, 3);
    f.store.prefs.set_int(eng::RatingPrompt::first_start_key, static_cast<int>(today - 3));
    EXPECT_TRUE(f.prompt.request_if_due());
    // The conditions still hold here; it is refused because the first dialog is open.
    EXPECT_FALSE(f.prompt.request_if_due());
    EXPECT_TRUE(f.dialog.press_button("Never"));
    EXPECT_FALSE(f.dialog.is_open());
    // Closed with its scene, it may come again at a later game-over.
    f.store.prefs.set_int(eng::RatingPrompt::done_key, 0);
    // Never kept the request count, so clearing the mark is enough to make the prompt due at once.
    EXPECT_TRUE(f.prompt.request_if_due());
    f.dialog.close_all();
    // Closing the dialogs from outside gives no answer, and the prompt must still notice that it
    // is no longer on screen.
    EXPECT_TRUE(f.prompt.request_if_due());
}

} // namespace

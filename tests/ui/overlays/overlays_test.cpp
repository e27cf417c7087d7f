#include "platform/engine/platform_record.h"
#include "platform/ui/overlays/overlays.h"
#include "platform/ui/overlays/text_layout.h"
#include "tests/support/world_fixture.h"
#include "tests/ui/overlays/overlay_probe.h"

#include <gtest/gtest.h>

namespace {

struct OverlaysFixture {
    eng::Screen screen;
    eng::PlatformRecord record;
    eng::Overlays overlays{screen, record};
    int chosen = 0;

    void show_dialog() {
        eng::DialogRequest r;
        r.title = "Phone Vibration";
        r.message = "Please select On or Off?   \n ";
        r.positive = {"On", [this] { ++chosen; }};
        r.neutral = {"Off", {}};
        overlays.dialog().show(std::move(r));
    }
    void open_boards(size_t n) {
        std::vector<eng::LeaderboardView> boards;
        for (size_t i = 0; i < n; ++i)
            boards.push_back({"Board " + std::to_string(i), {}, std::nullopt, std::nullopt, false});
        overlays.leaderboards().open(std::move(boards));
    }
    eng::UiDrawList drawn() const {
        eng::UiDrawList list;
        overlays.draw(list, screen);
        return list;
    }
    void tap(eng::Vec2 p) {
        EXPECT_TRUE(overlays.press(p));
        EXPECT_TRUE(overlays.release(p));
    }
    void tap_text(const std::string& text) {
        auto rect = test::rect_of_text(drawn(), text);
        ASSERT_TRUE(rect) << text << " not in " << test::all_texts(drawn());
        tap(test::centre(*rect));
    }
};

TEST(Overlays, ClosedTheyLeaveThePointerAndEscapeToTheGame) {
    OverlaysFixture f;
    EXPECT_FALSE(f.overlays.open());
    EXPECT_FALSE(f.overlays.press({100, 100}));
    EXPECT_FALSE(f.overlays.release({100, 100}));
    EXPECT_FALSE(f.overlays.back());
    f.overlays.show_toast("Achievement unlocked: Newbie");
    EXPECT_FALSE(f.overlays.open()); // a toast is not modal
    EXPECT_FALSE(f.overlays.press({270, 60}));
}

TEST(Overlays, TheDialogSitsAboveTheLeaderboardsAndEscapeClosesTopFirst) {
    OverlaysFixture f;
    f.open_boards(2);
    f.show_dialog();
    // The request says "On", but the button is drawn in capitals and the lookup needs the drawn
    // form.
    f.tap_text("ON");
    EXPECT_EQ(f.chosen, 1);
    EXPECT_TRUE(f.overlays.leaderboards().is_open());

    f.show_dialog();
    EXPECT_TRUE(f.overlays.back());
    EXPECT_FALSE(f.overlays.dialog().is_open());
    EXPECT_TRUE(f.overlays.leaderboards().is_open());
    EXPECT_TRUE(f.overlays.back());
    EXPECT_FALSE(f.overlays.open());
}

TEST(Overlays, LeaderboardsPageAroundAndClose) {
    OverlaysFixture f;
    f.open_boards(3);
    f.tap_text("<");
    EXPECT_EQ(f.overlays.leaderboards().page(), 2u);
    f.tap_text(">");
    f.tap_text(">");
    EXPECT_EQ(f.overlays.leaderboards().page(), 1u);
    std::string texts = test::all_texts(f.drawn());
    EXPECT_NE(texts.find("|BOARD 1|"), std::string::npos) << texts;
    EXPECT_NE(texts.find("|2 / 3|"), std::string::npos) << texts;
    f.tap_text("CLOSE");
    EXPECT_FALSE(f.overlays.open());

    f.open_boards(3);
    f.tap({3, 3}); // outside the panel
    EXPECT_FALSE(f.overlays.open());
}

// Full boards with long names on either screen shape: everything on screen, every text inside its
// rectangle, the controls big enough for a thumb.
// RACE races the best row of a shared board that has a run behind it, by the pointer or by the
// focus keys and Enter; a board of the device's, or one whose rows name no run, has no RACE.
TEST(Overlays, RaceAsksForTheBestRunThatCanBeRacedByPointerAndByKeys) {
    auto board = [](bool shared, std::vector<std::string> runs) {
        eng::LeaderboardView view{"Distance", {}, std::nullopt, std::nullopt, shared};
        for (size_t i = 0; i < runs.size(); ++i)
            view.top.push_back(
                {100 - static_cast<int64_t>(i), "p" + std::to_string(i), "", runs[i]});
        return view;
    };
    OverlaysFixture f;
    std::vector<std::string> asked;
    f.overlays.leaderboards().on_race([&](const std::string& run) { asked.push_back(run); });
    f.overlays.leaderboards().open(
        {board(false, {"x", "y"}), board(true, {"", "second", "third"}), board(true, {"", ""})});
    auto texts = [&] { return test::all_texts(f.drawn()); };
    EXPECT_EQ(texts().find("RACE"), std::string::npos) << "a board of the device's: " << texts();
    f.overlays.leaderboards().next_page();
    f.tap_text("RACE #2");
    EXPECT_EQ(asked, std::vector<std::string>{"second"});
    f.tap_text("p2"); // the row chosen is the one raced
    f.tap_text("RACE #3");
    EXPECT_EQ(asked, (std::vector<std::string>{"second", "third"}));
    f.tap_text("p0"); // a row with no run to race chooses nothing
    EXPECT_NE(texts().find("|RACE #3|"), std::string::npos) << texts();

    // The ring goes <, >, the rows that can be raced, RACE, CLOSE; Enter presses what it is on.
    for (int i = 0; i < 3; ++i)
        f.overlays.step(1);
    EXPECT_TRUE(f.overlays.enter()); // the second row
    EXPECT_NE(texts().find("|RACE #2|"), std::string::npos) << texts();
    f.overlays.step(1);
    f.overlays.step(1);
    EXPECT_TRUE(f.overlays.enter()); // RACE
    EXPECT_EQ(asked, (std::vector<std::string>{"second", "third", "second"}));
    f.overlays.leaderboards().set_loading(true);
    EXPECT_NE(texts().find("LOADING"), std::string::npos) << texts();
    EXPECT_TRUE(f.overlays.enter());
    EXPECT_EQ(asked.size(), 3u) << "asked again while loading";
    f.overlays.leaderboards().set_loading(false);

    // Back three: the ring goes to >, and Enter turns the page to a board without a run to race.
    for (int i = 0; i < 3; ++i)
        f.overlays.step(-1);
    EXPECT_TRUE(f.overlays.enter());
    EXPECT_EQ(f.overlays.leaderboards().page(), 2u);
    EXPECT_EQ(texts().find("RACE"), std::string::npos) << texts();
    f.overlays.step(1);
    f.overlays.step(1); // round past CLOSE to <
    EXPECT_TRUE(f.overlays.enter());
    EXPECT_EQ(f.overlays.leaderboards().page(), 1u);
    f.overlays.step(-1); // round back to CLOSE
    EXPECT_TRUE(f.overlays.enter());
    EXPECT_FALSE(f.overlays.open());
    EXPECT_EQ(asked.size(), 3u);
}

// Without the ring on a button, Enter still turns the page.
TEST(Overlays, EnterTurnsThePageUntilAButtonIsFocused) {
    OverlaysFixture f;
    f.open_boards(3);
    EXPECT_TRUE(f.overlays.enter());
    EXPECT_EQ(f.overlays.leaderboards().page(), 1u);
    f.overlays.step(1); // <
    EXPECT_TRUE(f.overlays.enter());
    EXPECT_EQ(f.overlays.leaderboards().page(), 0u);
}

// Full boards with long names on either screen shape: everything on screen, every text inside its
// rectangle, the controls big enough for a thumb.
class LeaderboardsLayout : public testing::TestWithParam<eng::Screen> {};

TEST_P(LeaderboardsLayout, FullBoardsFitTheScreen) {
    // A board of the device, then everyone's with the player's rank on its last line.
    for (auto [shared, loading] : {std::pair{false, false}, {true, false}, {true, true}}) {
        OverlaysFixture f;
        f.screen = GetParam();
        eng::LeaderboardView board{
            "Casual Life Distance", {}, 123456789012LL, std::nullopt, shared};
        if (shared) board.own_rank = 1234567;
        for (int i = 0; i < 10; ++i)
            board.top.push_back({9999999999LL - i, "a-player-with-a-very-long-name-indeed",
                                 "2024-05-01", shared ? std::string(64, 'a') : ""});
        // A shared board offers its best run to race, and says so while it loads.
        if (shared) f.overlays.leaderboards().on_race([](const std::string&) {});
        f.overlays.leaderboards().set_loading(loading);
        f.overlays.leaderboards().open({board});
        eng::UiDrawList list = f.drawn();
        int rows = 0;
        for (const eng::UiDraw& item : list.items) {
            EXPECT_GE(item.rect.y, 0.0f);
            EXPECT_LE(item.rect.y + item.rect.h, static_cast<float>(f.screen.height));
            if (item.kind != eng::UiDraw::Kind::Text) continue;
            EXPECT_LE(eng::text_width(item.text, item.font_size), item.rect.w) << item.text;
            if (item.text == "2024-05-01") ++rows;
            if (item.text == "<" || item.text == ">" || item.text == "CLOSE" ||
                item.text.starts_with("RACE") || item.text.starts_with("LOADING")) {
                EXPECT_GE(item.rect.h, 48.0f);
            }
        }
        EXPECT_EQ(rows, 10) << (shared ? "shared" : "local");
        std::string texts = test::all_texts(list);
        EXPECT_EQ(texts.find("|RACE #1|") != std::string::npos, shared && !loading) << texts;
    }
}

// Rows without dates (everyone's boards) end their scores where a dated row ends its date.
TEST_P(LeaderboardsLayout, RowsWithoutDatesEndAtTheRowsEnd) {
    auto row_end = [](const eng::Screen& screen, const std::string& date, const std::string& last) {
        OverlaysFixture f;
        f.screen = screen;
        eng::LeaderboardView board{"Longest Run", {}, 12, 2, date.empty()};
        board.top = {{4321, "root", date, ""}, {12, "web_user", date, ""}};
        f.overlays.leaderboards().open({board});
        eng::UiDrawList list = f.drawn();
        auto r = test::rect_of_text(list, last);
        EXPECT_TRUE(r) << last << " not drawn: " << test::all_texts(list);
        return r ? r->x + r->w : 0.0f;
    };
    EXPECT_FLOAT_EQ(row_end(GetParam(), "", "4321"),
                    row_end(GetParam(), "2024-05-01", "2024-05-01"));
}

INSTANTIATE_TEST_SUITE_P(Screens, LeaderboardsLayout,
                         testing::Values(eng::Screen{540, 960}, eng::Screen{960, 540}));

TEST(Overlays, ToastsLastTheirTimeAndWaitingOnesFollow) {
    OverlaysFixture f;
    for (int i = 0; i < 4; ++i)
        f.overlays.show_toast("t" + std::to_string(i));
    // Three show at once and the fourth waits. After 2.4 s they are still up; after 2.6 s only t3
    // is, as its time starts when it appears, or it would have gone with them.
    EXPECT_EQ(f.overlays.toasts().visible(), (std::vector<std::string>{"t0", "t1", "t2"}));
    f.overlays.update(2.4f);
    EXPECT_EQ(f.overlays.toasts().visible().size(), 3u);
    f.overlays.update(0.2f);
    EXPECT_EQ(f.overlays.toasts().visible(), std::vector<std::string>{"t3"});
    EXPECT_NE(test::all_texts(f.drawn()).find("t3"), std::string::npos);
    f.overlays.update(2.5f);
    EXPECT_TRUE(f.overlays.toasts().visible().empty());
    EXPECT_TRUE(f.drawn().items.empty());
}

// Toasts age in real time, so a paused game still sees them go; a new scene starts with no modal
// of the old one (their actions may have been meant for it).
TEST(Overlays, AsASubsystemTheyAgeInRealTimeAndASceneChangeClosesTheModals) {
    OverlaysFixture f; // outlives the World that calls it
    test::WorldFixture fx;
    fx.scenes.add_scene("a.json", eng::Json::parse(R"({"objects": [{"name": "A"}]})"));
    eng::World& world = fx.start();
    world.add_subsystem(f.overlays);
    fx.frames(1);
    world.set_time_scale(0);
    f.show_dialog();
    f.open_boards(1);
    f.overlays.show_toast("hello");
    fx.frames(60); // one second
    EXPECT_TRUE(f.overlays.dialog().is_open());
    EXPECT_EQ(f.overlays.toasts().visible(), std::vector<std::string>{"hello"});
    eng::UiDrawList drawn;
    f.overlays.draw(drawn, world.screen());
    EXPECT_EQ(test::all_texts(drawn).find("hello"), std::string::npos)
        << "no notice over an open dialog";
    fx.frames(60);
    world.load_scene(0);
    fx.frames(1);
    EXPECT_FALSE(f.overlays.open());
    EXPECT_EQ(f.chosen, 0);
    // The notice waited under the modals, unseen and unaged: it now has its whole time.
    EXPECT_EQ(f.overlays.toasts().visible(), std::vector<std::string>{"hello"});
    fx.frames(140);
    EXPECT_EQ(f.overlays.toasts().visible(), std::vector<std::string>{"hello"});
    fx.frames(20);
    EXPECT_TRUE(f.overlays.toasts().visible().empty());
}

} // namespace

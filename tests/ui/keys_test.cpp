/*
 * Sends tap, back and enter keys into small scenes built from JSON and checks which objects
 * reacted. A fixture's SetUp loads its scene; a table test then calls restart(), switches objects
 * and the modal into the state of the case, sends the key and compares the call logs kept by the
 * recorders with the expected ones. The order of objects in a scene matters, since later ones lie
 * over earlier ones. The modal belongs to the fixture and not to the scene, so the cases set it
 * themselves.
 */
#include "platform/ui/ui_button.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace ui_test;
using eng::Key;

// The path given here is also the one to pass to rec(): the key's "Back" call shows up in the log
// of the recorder on that object.
Json back_key(const std::string& path) {
    return {{"type", "BackKey"}, {"fields", {{"onBack", call(path, "Back")}}}};
}

// Two full-screen triggers, the later one the tap surface of the keyboard; over them, switched
// off until a case needs them, a button at the centre of the screen and a full-screen panel; and
// a component that counts the presses it sees in the input.
struct UiTapKey : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        load({
            object("Other", {stretched(), trigger("Other"), recorder()}),
            object("Surface", {stretched(), trigger("Surface", true), recorder()}),
            object("Middle", {rect_at(170, 430, 200, 100), button("Middle"), recorder()}, "",
                   false),
            object("Panel", {panel(), recorder()}, "", false),
            object("Counter", {{{"type", "PressCounter"}}}),
        });
    }
    // A raycast target with neither trigger nor button: it can be the topmost thing under a press
    // and so keep it from what lies beneath, yet it has no call of its own to log.
    static Json panel() {
        Json p = stretched();
        p["fields"]["raycastTarget"] = true;
        return p;
    }
    int presses() { return component<PressCounter>("Counter").presses; }
    int releases() { return component<PressCounter>("Counter").releases; }
};

// The key presses where a pointer would press at the surface's centre: what is topmost there
// takes it, and nothing beneath.
TEST_F(UiTapKey, TheTapKeyPressesWhereAPointerAtTheSurfacesCentreWould) {
    // `presses` is what the input reports, apart from what any object logs: under a covering panel
    // it is 1 while both logs stay empty. It is 0 when no press is made at all, with no surface
    // active or a modal open. The same number is expected for the releases.
    struct Case {
        const char* what;
        bool surface_on, middle_on, panel_on, modal_open;
        Log surface, middle;
        int presses;
    } cases[] = {
        {"the surface is bare", true, false, false, false, {"Down", "Up"}, {}, 1},
        {"no surface is marked for the key", false, false, false, false, {}, {}, 0},
        {"a modal overlay is open", true, false, false, true, {}, {}, 0},
        {"a panel covers the surface", true, false, true, false, {}, {}, 1},
        {"a button covers its centre",
         true,
         true,
         false,
         false,
         {},
         {"Press", "Release", "Click"},
         1},
        {"a panel covers the button", true, true, true, false, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        get("Surface").set_active(c.surface_on);
        get("Middle").set_active(c.middle_on);
        get("Panel").set_active(c.panel_on);
        modal.is_open = c.modal_open;
        // Zeroed for each case because the check below expects the count of this case alone, 1
        // with the modal open and 0 otherwise.
        modal.enters = 0;
        key(Key::Tap);
        EXPECT_EQ(presses(), c.presses);
        EXPECT_EQ(modal.enters, c.modal_open ? 1 : 0) << "under a modal the key confirms there";
        key(Key::TapRelease);
        EXPECT_EQ(releases(), c.presses);
        EXPECT_EQ(rec("Surface").calls, c.surface);
        EXPECT_EQ(rec("Middle").calls, c.middle);
        // Empty also in the cases where the panel is on and takes the press.
        EXPECT_EQ(rec("Panel").calls, Log{});
        EXPECT_EQ(rec("Other").calls, Log{});
    }
}

TEST_F(UiTapKey, AReleaseAndANewPressOfTheKeyInOneFrameMakeTwoTaps) {
    key(Key::Tap);
    // These two go straight to the input, so both are waiting when the single frame below runs.
    // That frame has to give the "Up" of the first tap and the "Down" of the second, in that
    // order; merging them would lose a tap.
    world().input().key(Key::TapRelease);
    world().input().key(Key::Tap);
    fx.frames(1);
    key(Key::TapRelease);
    EXPECT_EQ(rec("Surface").calls, (Log{"Down", "Up", "Down", "Up"}));
}

TEST_F(UiTapKey, TheKeysPressLandsAtTheSurfacesCentre) {
    key(Key::Tap);
    // The same point as the centre of Middle, 170 + 200 / 2 = 270 and 430 + 100 / 2 = 480, which
    // is why that button can cover the surface's centre in the table test.
    EXPECT_EQ(world().input().press_position(), (eng::Vec2{270, 480}));
    EXPECT_TRUE(world().input().pointer_held());
    key(Key::TapRelease);
    EXPECT_FALSE(world().input().pointer_held());
}

// The home screen's back key, and a pause screen's after it.
struct UiBack : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        load({
            object("Home", {back_key("Home"), recorder()}),
            object("Pause", {stretched(), back_key("Pause"), recorder()}),
        });
    }
};

TEST_F(UiBack, EscapeGoesToTheLastSwitchedOnBackKeyUnlessAnOverlayTakesIt) {
    struct Case {
        const char* what;
        bool pause_on, overlay_takes;
        Log home, pause;
    } cases[] = {
        {"pause screen open", true, false, {}, {"Back"}},
        {"pause screen closed", false, false, {"Back"}, {}},
        {"an overlay is open", true, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        get("Pause").set_active(c.pause_on);
        // Counts how often the overlay is asked. It is asked once in all three cases, and its
        // answer decides: true ends the matter there, false lets the key go on to a back key of
        // the scene.
        int overlay_backs = 0;
        // Installed anew in each pass, since it refers to the counter of that pass; `takes` is
        // copied.
        modal.on_back = [&overlay_backs, takes = c.overlay_takes] {
            ++overlay_backs;
            return takes;
        };
        key(Key::Back);
        EXPECT_EQ(overlay_backs, 1);
        EXPECT_EQ(rec("Home").calls, c.home);
        EXPECT_EQ(rec("Pause").calls, c.pause);
    }
}

// A pause panel with its resume button over a surface, and a game-over panel over both whose
// play-again button is its default; each panel also has a button that is not the default.
struct UiEnter : UiFixture {
    static Json default_button(const std::string& path, bool interactable = true) {
        Json b = button(path);
        b["fields"]["isDefault"] = true;
        b["fields"]["interactable"] = interactable;
        return b;
    }
    // The buttons of the two panels do not overlap: Resume spans 300 to 380 vertically and Again
    // 500 to 580. Which default wins therefore rests on the panels' order, not on a shared point.
    void SetUp() override {
        UiFixture::SetUp();
        load({
            object("Surface", {stretched(), trigger("Surface", true), recorder()}),
            object("Counter", {{{"type", "PressCounter"}}}),
            object("Pause", {stretched()}),
            object("Resume",
                   {rect_at(100, 300, 200, 80), default_button("Pause/Resume"), recorder()},
                   "Pause"),
            object("Home", {rect_at(100, 400, 200, 80), button("Pause/Home"), recorder()}, "Pause"),
            object("Over", {stretched()}),
            object("Again", {rect_at(100, 500, 200, 80), default_button("Over/Again"), recorder()},
                   "Over"),
            object("Stay", {rect_at(100, 600, 200, 80), button("Over/Stay"), recorder()}, "Over"),
        });
    }
};

TEST_F(UiEnter, EnterClicksTheTopmostDefaultButtonOnlyAndIsNoTap) {
    // One Enter gives the whole sequence, with no release of the key sent.
    const Log clicked = {"Press", "Release", "Click"};
    // The third case shows that a default that cannot be pressed is passed over, not a stop: the
    // key goes on to Resume beneath it.
    struct Case {
        const char* what;
        bool over_on, again_interactable, modal_open;
        Log resume, again;
    } cases[] = {
        {"the game-over panel covers the pause panel", true, true, false, {}, clicked},
        {"the pause panel alone", false, true, false, clicked, {}},
        {"the covering default cannot be pressed", true, false, false, clicked, {}},
        {"a dialog is open", true, true, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        get("Over").set_active(c.over_on);
        component<eng::UiButton>("Over/Again").interactable = c.again_interactable;
        modal.is_open = c.modal_open;
        key(Key::Enter);
        EXPECT_EQ(rec("Pause/Resume").calls, c.resume);
        EXPECT_EQ(rec("Over/Again").calls, c.again);
        EXPECT_EQ(rec("Pause/Home").calls, Log{});
        EXPECT_EQ(rec("Over/Stay").calls, Log{});
        EXPECT_EQ(rec("Surface").calls, Log{});
        EXPECT_EQ(component<PressCounter>("Counter").presses, 0) << "Enter is not a pointer press";
    }
}

} // namespace

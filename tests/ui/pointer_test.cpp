#include "platform/ui/ui_button.h"
#include "tests/ui/ui_fixture.h"

#include <optional>

namespace {

using namespace ui_test;
using eng::Vec2;

Json image() {
    return {{"type", "Image"}};
}

Json blocking_rect(float x, float y, float w, float h) {
    Json r = rect_at(x, y, w, h);
    r["fields"]["raycastTarget"] = true;
    return r;
}

// A full-screen tap surface under everything else. Over it: a button, a picture drawn over the
// button that takes no presses, a second button drawn over part of the first, a strip across the
// top that blocks presses, a panel (blocking) with a close button inside it, a button that is
// switched off, and a small button on the first, made last, that the second button covers: the
// interface is drawn depth first, so a child made late still lies under a later root.
struct UiPointer : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        load({
            object("Surface", {stretched(), trigger("Surface"), recorder()}),
            object("Button", {rect_at(200, 400, 140, 80), image(), button("Button"), recorder()}),
            object("Decor", {rect_at(180, 380, 200, 120), image()}),
            object("Front", {rect_at(300, 400, 100, 80), image(), button("Front"), recorder()}),
            object("Strip", {blocking_rect(0, 0, 540, 100), image(), recorder()}),
            object("Panel", {blocking_rect(0, 700, 540, 200), image(), recorder()}),
            object("Close", {rect_at(10, 10, 100, 60), button("Panel/Close"), recorder()}, "Panel"),
            object("Hidden", {rect_at(0, 300, 540, 50), button("Hidden"), recorder()}, "", false),
            object("Under", {rect_at(110, 10, 60, 40), button("Button/Under"), recorder()},
                   "Button"),
        });
    }
    void tap(Vec2 p) {
        press(p);
        release(p);
    }
};

TEST_F(UiPointer, APressReachesOnlyTheTopmostWidgetUnderIt) {
    const Log tapped = {"Press", "Release", "Click"};
    const Log surface = {"Down", "Up"};
    struct Case {
        const char* what;
        Vec2 point;
        Log surface, button, front, close;
        int strip_downs, panel_downs;
    } cases[] = {
        {"open slope", {270, 600}, surface, {}, {}, {}, 0, 0},
        {"button, under a picture that takes no presses", {210, 410}, {}, tapped, {}, {}, 0, 0},
        {"where a later button covers the first", {320, 420}, {}, {}, tapped, {}, 0, 0},
        {"a blocking strip", {270, 50}, {}, {}, {}, {}, 1, 0},
        {"a button inside a blocking panel", {50, 740}, {}, {}, {}, tapped, 0, 0},
        {"the panel beside its button", {300, 800}, {}, {}, {}, {}, 0, 1},
        {"where a switched-off button would be", {270, 320}, surface, {}, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        tap(c.point);
        EXPECT_EQ(rec("Surface").calls, c.surface);
        EXPECT_EQ(rec("Button").calls, c.button);
        EXPECT_EQ(rec("Front").calls, c.front);
        EXPECT_EQ(rec("Panel/Close").calls, c.close);
        EXPECT_EQ(rec("Hidden").calls, Log{});
        EXPECT_EQ(rec("Button/Under").calls, Log{});
        EXPECT_EQ(rec("Strip").downs, c.strip_downs);
        EXPECT_EQ(rec("Panel").downs, c.panel_downs);
        // The raw pointer events go with the wired ones, to the same single object.
        EXPECT_EQ(rec("Surface").downs, c.surface.empty() ? 0 : 1);
        EXPECT_EQ(rec("Button").ups, c.button.empty() ? 0 : 1);
    }
}

// Two buttons side by side over a tap surface.
struct UiClick : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        load({
            object("Surface", {stretched(), trigger("Surface"), recorder()}),
            object("A", {rect_at(0, 400, 200, 100), button("A"), recorder()}),
            object("B", {rect_at(300, 400, 200, 100), button("B"), recorder()}),
        });
    }
};

TEST_F(UiClick, AClickNeedsPressAndReleaseOnTheSameButton) {
    const Vec2 on_a{100, 450}, on_b{400, 450}, off{270, 700};
    struct Case {
        const char* what;
        Vec2 down, up;
        Log a, b, surface;
    } cases[] = {
        {"on A, off A", on_a, on_a, {"Press", "Release", "Click"}, {}, {}},
        {"on A, slid onto B", on_a, on_b, {"Press", "Release"}, {}, {}},
        {"on A, slid off", on_a, off, {"Press", "Release"}, {}, {}},
        {"on the surface, slid onto A", off, on_a, {}, {}, {"Down", "Up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        press(c.down);
        release(c.up);
        EXPECT_EQ(rec("A").calls, c.a);
        EXPECT_EQ(rec("B").calls, c.b);
        EXPECT_EQ(rec("Surface").calls, c.surface);
    }
}

// Events that come within one frame are delivered in their order, each at its own point.
TEST_F(UiClick, EventsWithinOneFrameEachCountWhereTheyHappened) {
    const Vec2 on_a{100, 450}, on_b{400, 450};
    const Log clicked = {"Press", "Release", "Click"};
    struct Step {
        enum { Press, Move, Release } what;
        Vec2 at;
    };
    struct Case {
        const char* what;
        std::optional<Vec2> held; // pressed in the frame before
        std::vector<Step> frame;
        Log a, b;
    } cases[] = {
        {"press and release on A", {}, {{Step::Press, on_a}, {Step::Release, on_a}}, clicked, {}},
        {"A released and B pressed",
         on_a,
         {{Step::Release, on_a}, {Step::Press, on_b}},
         clicked,
         clicked},
        {"A pressed and released, then B pressed",
         {},
         {{Step::Press, on_a}, {Step::Release, on_a}, {Step::Press, on_b}},
         clicked,
         clicked},
        {"A pressed, slid onto B and released",
         {},
         {{Step::Press, on_a}, {Step::Move, on_b}, {Step::Release, on_b}},
         {"Press", "Release"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        if (c.held) press(*c.held);
        for (const Step& s : c.frame) {
            if (s.what == Step::Press) world().input().press(s.at);
            if (s.what == Step::Move) world().input().move(s.at);
            if (s.what == Step::Release) world().input().release();
        }
        fx.frames(1);
        release(world().input().pointer_position()); // whatever is still held ends where it is
        EXPECT_EQ(rec("A").calls, c.a);
        EXPECT_EQ(rec("B").calls, c.b);
        EXPECT_EQ(rec("Surface").calls, Log{});
    }
}

TEST_F(UiClick, ANotInteractableButtonStopsThePressButCallsNothing) {
    component<eng::UiButton>("A").interactable = false;
    press({100, 450});
    EXPECT_FALSE(component<eng::UiButton>("A").pressed());
    release({100, 450});
    EXPECT_EQ(rec("A").calls, Log{});
    EXPECT_EQ(rec("A").downs, 1) << "its other components still hear the press";
    EXPECT_EQ(rec("Surface").calls, Log{});
}

TEST_F(UiClick, AWidgetGoneWhileHeldGetsNoRelease) {
    press({100, 450});
    world().destroy(get("A"));
    fx.frames(1);
    release({100, 450});
    EXPECT_EQ(rec("Surface").calls, Log{})
        << "the release belongs to the press, not to the surface";

    press({400, 450});
    world().load_scene(0);
    fx.frames(1);
    release({400, 450});
    EXPECT_EQ(rec("B").calls, Log{}) << "the new scene's B never saw the press";
}

// An overlay that takes every press in the top half of the screen while it is open, and hears
// every release, calling the releases its own while open (as the alert dialog does).
struct Modal {
    bool open = false;
    int presses = 0;
    int releases = 0;
};

TEST_F(UiClick, AModalOverlayGetsTheFirstChance) {
    struct Case {
        const char* what;
        bool open_at_press, open_at_release;
        Vec2 point;
        int modal_presses;
        Log a, surface;
    } cases[] = {
        {"open: a press on A is the overlay's", true, true, {100, 450}, 1, {}, {}},
        {"open: a press it leaves reaches the surface",
         true,
         true,
         {270, 700},
         0,
         {},
         {"Down", "Up"}},
        {"closed: A as usual", false, false, {100, 450}, 0, {"Press", "Release", "Click"}, {}},
        {"opened while A is held: no click", false, true, {100, 450}, 0, {"Press", "Release"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        Modal overlay;
        modal.on_press = [&overlay](Vec2 p) {
            if (!overlay.open || p.y >= 480) return false;
            ++overlay.presses;
            return true;
        };
        modal.on_release = [&overlay](Vec2) {
            ++overlay.releases;
            return overlay.open;
        };
        overlay.open = c.open_at_press;
        press(c.point);
        overlay.open = c.open_at_release;
        release(c.point);
        EXPECT_EQ(overlay.presses, c.modal_presses);
        EXPECT_EQ(overlay.releases, 1);
        EXPECT_EQ(rec("A").calls, c.a);
        EXPECT_EQ(rec("Surface").calls, c.surface);
    }
}

} // namespace

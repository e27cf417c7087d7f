/*
 * Checks how anchors, pivot, offset and size delta become a rectangle, first by calling the layout
 * function with a given parent, then through a loaded scene with nested objects. On each axis the
 * size is the parent's span between the two anchors plus the size delta. The pivot is a fraction
 * both of that span and of the finished rectangle: the two points are laid on each other, then
 * moved by the anchored position. Y grows downwards, so an anchor of 0 is the top edge.
 */
#include "platform/ui/ui_rect.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace ui_test;
using eng::ScreenRect;
using eng::Vec2;

// Compares side by side with float tolerance, as the results come from fractions of the parent.
void expect_rect(const ScreenRect& got, const ScreenRect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.w, want.w);
    EXPECT_FLOAT_EQ(got.h, want.h);
}

// The top bar shows both axes: its width is 540 - 40 = 500, centred at 270, so x is 20; its
// anchors meet at the top, so its height is the plain 80 and y is the offset 30.
TEST(UiLayout, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    // Where the anchors meet, the size delta is the whole size; where they are apart, it is added
    // to the span, so a negative one makes a margin. In the last case the span is 270 and the
    // pivot is at the right edge: 540 - 5 - 270 = 265.
    struct Case {
        const char* what;
        Vec2 anchor_min, anchor_max, pivot, position, size;
        ScreenRect want;
    } cases[] = {
        {"defaults: centred 100 x 100",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {220, 430, 100, 100}},
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0, 540, 960}},
        {"stretched with a 20 px margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {20, 20, 500, 920}},
        {"top left corner, moved in", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
        {"bottom right corner, moved in",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {50, 60},
         {480, 880, 50, 60}},
        {"top bar across the width",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 30},
         {-40, 80},
         {20, 30, 500, 80}},
        {"centre anchor, pivot at the bottom left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {10, -10},
         {100, 50},
         {280, 420, 100, 50}},
        {"right half, pivot moves the offset only",
         {0.5f, 0},
         {1, 1},
         {1, 0.5f},
         {-5, 0},
         {0, 0},
         {265, 0, 270, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::UiRect r;
        r.anchorMin = c.anchor_min;
        r.anchorMax = c.anchor_max;
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.sizeDelta = c.size;
        // The parent is the portrait screen at the origin in each case, so the results are screen
        // positions too.
        expect_rect(eng::layout_rect({0, 0, 540, 960}, r), c.want);
    }
}

TEST(UiLayout, APlacedParentOffsetsTheChild) {
    eng::UiRect r; // stretched with a 10 px margin
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {-20, -20};
    // Pivot and position keep their defaults, so the 20 taken off each size is split evenly: 300 +
    // 10, 40 + 10, 200 - 20 and 100 - 20.
    expect_rect(eng::layout_rect({300, 40, 200, 100}, r), {310, 50, 180, 80});
}

// A panel in the top right corner, a plain group object inside it (no rectangle of its own), and
// a bar stretched inside the group with a margin: the bar lays out in the panel. A badge sits at
// the bottom centre of the screen.
struct UiNestedLayout : UiFixture {
    // Takes the screen as a parameter, so one scene can be laid out in both shapes.
    void build(eng::Screen screen) {
        Json panel = {{"type", "RectTransform"},
                      {"fields",
                       {{"anchorMin", {1, 0}},
                        {"anchorMax", {1, 0}},
                        {"pivot", {1, 0}},
                        {"anchoredPosition", {-20, 20}},
                        {"sizeDelta", {200, 100}}}}};
        // No pivot is given, so the bar stays centred on its anchors: half the panel's height,
        // less half of its own 40.
        Json bar = {{"type", "RectTransform"},
                    {"fields",
                     {{"anchorMin", {0, 0.5}}, {"anchorMax", {1, 0.5}}, {"sizeDelta", {-20, 40}}}}};
        Json badge = {{"type", "RectTransform"},
                      {"fields",
                       {{"anchorMin", {0.5, 1}},
                        {"anchorMax", {0.5, 1}},
                        {"pivot", {0.5, 1}},
                        {"anchoredPosition", {0, -10}},
                        {"sizeDelta", {120, 48}}}}};
        // Group has an empty component list, which makes it a parent without a rectangle between
        // Panel and Bar.
        load({object("Panel", {panel}), object("Group", Json::array(), "Panel"),
              object("Bar", {bar}, "Panel/Group"), object("Badge", {badge})},
             screen);
    }
};

TEST_F(UiNestedLayout, ChildrenFollowTheNearestPlacedAncestorOnEitherScreen) {
    // Panel hangs on the right edge, so x is 540 - 20 - 200 = 320 in portrait and 960 - 20 - 200 =
    // 740 in landscape. Bar is 10 further in on either screen. Badge follows the bottom edge: 960
    // - 10 - 48 = 902, or 540 - 10 - 48 = 482.
    struct Case {
        const char* what;
        eng::Screen screen;
        ScreenRect panel, bar, badge;
    } cases[] = {
        {"portrait", {540, 960}, {320, 20, 200, 100}, {330, 50, 180, 40}, {210, 902, 120, 48}},
        {"landscape", {960, 540}, {740, 20, 200, 100}, {750, 50, 180, 40}, {420, 482, 120, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.screen);
        expect_rect(*eng::ui_screen_rect(get("Panel")), c.panel);
        expect_rect(*eng::ui_screen_rect(get("Panel/Group/Bar")), c.bar);
        expect_rect(*eng::ui_screen_rect(get("Badge")), c.badge);
        EXPECT_FALSE(eng::ui_screen_rect(get("Panel/Group")).has_value())
            << "an object without a rectangle has no place on the screen";
        // The world was made from the scene library, so it goes first; the emptied library then
        // lets the next build() start afresh.
        fx.world.reset();
        fx.scenes = eng::SceneLibrary{};
    }
}

} // namespace

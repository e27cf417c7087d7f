/*
 * Checks when components are told that their object's sprite has left the cameras' views, and that
 * a turned sprite gets the right bounding box. Each table row gives a start position, steps and an
 * expected count, and the row's index is the test parameter. The fixture builds the scene and runs
 * one frame, so the sprite's first state is settled before the steps change anything. The steps
 * run frames themselves so that their changes get judged, and both counters must then hold the
 * row's count.
 */
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/visibility.h"
#include "tests/render/render_fixture.h"

#include <functional>

namespace {

using render_test::Counter;
using render_test::RenderFixture;

// A sprite "S" (1 x 1, under a parent "P") with two counters, a main camera at the origin whose
// view spans x in [-2.8125, 2.8125] and y in [-5, 5], and a second camera far off at x = 100.
struct Visibility : RenderFixture, ::testing::WithParamInterface<int> {
    eng::Visibility visibility;

    void build(eng::Vec3 start) {
        eng::Json far = main_camera({100, 0, -10});
        far["name"] = "Far";
        far["tag"] = "Untagged";
        load({main_camera(),
              far,
              {{"name", "P"}},
              {{"name", "S"},
               {"parent", "P"},
               {"position", {start.x, start.y, start.z}},
               {"components",
                {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "red"}}}},
                 {{"type", "Counter"}},
                 {{"type", "Counter"}}}}}});
        // The first frame settles whether the sprite starts in view. From x = 0 it has been seen
        // and can leave; from x = 10 it has not, so moving it further away reports nothing.
        fx.world->add_subsystem(visibility);
        fx.frames(1);
    }
    void move_to(float x) {
        object("S").transform().set_position({x, 0, 0});
        fx.frames(1);
    }
    std::pair<int, int> calls() {
        // The indexes and the unchecked casts rely on the component order in build: the renderer
        // is 0, the counters are 1 and 2.
        auto& comps = object("S").components();
        return {static_cast<Counter&>(*comps[1]).invisible,
                static_cast<Counter&>(*comps[2]).invisible};
    }
};

struct Case {
    const char* name;
    float start_x;
    std::function<void(Visibility&)> steps;
    int expected;
};

// The sprite is 1 wide, so its left edge is 0.5 left of its position. At 2.8125 + 0.45 that edge
// is at 2.7625, inside the view; at 2.8125 + 0.55 it is at 2.8625, outside. The names become test
// names, so they must be unique and hold only letters and digits.
const Case cases[] = {
    {"LeavingTheViewReportsOnce", 0,
     [](Visibility& t) {
         t.move_to(10);
         t.move_to(20);
         t.fx.frames(3);
     },
     1},
    {"JustInsideTheEdgeIsStillSeen", 0, [](Visibility& t) { t.move_to(2.8125f + 0.45f); }, 0},
    {"JustPastTheEdgeIsGone", 0, [](Visibility& t) { t.move_to(2.8125f + 0.55f); }, 1},
    {"NeverSeenNeverReports", 10,
     [](Visibility& t) {
         t.move_to(20);
         t.move_to(30);
     },
     0},
    {"SeenAgainThenLeavingReportsAgain", 0,
     [](Visibility& t) {
         t.move_to(10);
         t.move_to(0);
         t.move_to(-10);
     },
     2},
    {"SwitchingOffSendsNothing", 0,
     [](Visibility& t) {
         t.object("S").set_active(false);
         t.move_to(10);
         t.object("S").set_active(true); // back on, out of view: it was never seen since
         t.fx.frames(2);
     },
     0},
    {"SwitchingTheParentOffSendsNothing", 0,
     [](Visibility& t) {
         t.object("P").set_active(false);
         t.move_to(10);
     },
     0},
    {"DisablingTheRendererSendsNothing", 0,
     [](Visibility& t) {
         t.component<eng::SpriteRenderer>("S").set_enabled(false);
         t.move_to(10);
         t.component<eng::SpriteRenderer>("S").set_enabled(true);
         t.fx.frames(1);
     },
     0},
    {"AnotherCameraStillSeesIt", 0, [](Visibility& t) { t.move_to(100); }, 0},
    // The bounds kept from frame to frame follow every change they are made from.
    {"MovedByItsParentLeaves", 0,
     [](Visibility& t) {
         // The child's own position is untouched, yet its bounds must shift with the parent to x =
         // 10.
         t.object("P").transform().set_position({10, 0, 0});
         t.fx.frames(1);
     },
     1},
    {"GrownIntoViewThenShrunkLeaves", 3.6f,
     [](Visibility& t) {
         // At x = 3.6 the 1-wide sprite starts at 3.1, out of view. At 4 wide it starts at 1.6 and
         // is seen, so shrinking it again is a real leaving.
         t.component<eng::SpriteRenderer>("S").size = {4, 1};
         t.fx.frames(1);
         t.component<eng::SpriteRenderer>("S").size = {}; // the sprite's own 1 x 1 again
         t.fx.frames(1);
     },
     1},
    {"ASmallerSpriteLeaves", 3.6f,
     [](Visibility& t) {
         t.component<eng::SpriteRenderer>("S").sprite = t.fx.assets.sprite("halves");
         t.fx.frames(1);
         t.component<eng::SpriteRenderer>("S").sprite = t.fx.assets.sprite("red");
         t.fx.frames(1);
     },
     1},
    {"SwitchedOnAfterMovingAwayIsJudgedWhereItIsNow", 0,
     [](Visibility& t) {
         t.component<eng::SpriteRenderer>("S").set_enabled(false);
         t.move_to(10);
         t.component<eng::SpriteRenderer>("S").set_enabled(true);
         t.fx.frames(1);
         // Had the answer from x = 0 survived the switch, this frame or the one before would
         // report a leaving.
         t.move_to(20);
     },
     0},
    // A sprite that keeps still keeps its answer only while the views keep still too.
    {"TheViewMovingOffAStillSpriteLeaves", 0,
     [](Visibility& t) {
         t.fx.frames(2);
         t.object("Camera").transform().set_position({-50, 0, -10});
         t.fx.frames(2);
     },
     1},
    {"TheViewNarrowingOffAStillSpriteLeaves", 2.5f,
     [](Visibility& t) {
         t.fx.frames(2);
         // Half the view's width shrinks with its height, from 2.8125 to 0.5625, while the sprite
         // still spans 2 to 3.
         t.component<eng::Camera>("Camera").orthographicSize = 1;
         t.fx.frames(1);
     },
     1},
    {"TheCameraSwitchedOffLeavesItsStillSprite", 0,
     [](Visibility& t) {
         t.fx.frames(2);
         t.component<eng::Camera>("Camera").set_enabled(false);
         t.fx.frames(1);
     },
     1},
    {"LosingTheSpriteCountsAsLeaving", 0,
     [](Visibility& t) {
         // Unlike a disabled renderer, an enabled one that loses its sprite does report.
         t.component<eng::SpriteRenderer>("S").sprite = nullptr;
         t.fx.frames(1);
     },
     1},
};

TEST_P(Visibility, BecameInvisible) {
    const Case& c = cases[GetParam()];
    build({c.start_x, 0, 0});
    c.steps(*this);
    EXPECT_EQ(calls(), std::make_pair(c.expected, c.expected))
        << "every component of the object is told";
}

INSTANTIATE_TEST_SUITE_P(Render, Visibility, ::testing::Range(0, int(std::size(cases))),
                         [](const auto& info) { return std::string(cases[info.param].name); });

// A rotated sprite is tested by the box around its turned corners, not its unturned size.
struct RenderSpriteBounds : RenderFixture {};

TEST_F(RenderSpriteBounds, RotatedSpriteIsBoxedByItsTurnedCorners) {
    load({{{"name", "S"},
           {"position", {3, 0, 0}},
           {"rotation", 45},
           {"scale", {2, 1, 1}},
           {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "red"}}}}}}}});
    eng::Bounds b = *component<eng::SpriteRenderer>("S").world_bounds();
    // This comes to about 1.06, so x runs from 1.94 to 4.06, where the unturned box would run from
    // 2 to 4.
    float half = (2 + 1) * std::sqrt(0.5f) / 2; // half the width of a 2 x 1 box turned 45 degrees
    EXPECT_NEAR(b.min.x, 3 - half, 1e-4);
    EXPECT_NEAR(b.max.x, 3 + half, 1e-4);
    EXPECT_NEAR(b.max.y, half, 1e-4);
}

} // namespace

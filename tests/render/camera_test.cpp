/*
 * Checks how a camera turns screen pixels into world units and back, how much of the world it
 * shows on portrait, landscape and taller screens, and which camera counts as the main one. The
 * camera tests load a small scene through the fixture, which also runs its first frame, then ask
 * the camera directly; a new size written to the world's screen counts from the next call, with no
 * frame between. The projection and page shape tests need no world. Screen y grows downwards and
 * world y upwards, so the top edge of a view is its largest world y.
 */
#include "platform/render/camera.h"
#include "platform/render/sprite_screen_rect.h"
#include "tests/render/render_fixture.h"

#include <cmath>

namespace {

using render_test::RenderFixture;

struct RenderCamera : RenderFixture {};

TEST_F(RenderCamera, ScreenCornersAndCentreLandOnTheViewEdges) {
    // The camera stands away from the origin, so a position left out or added with the wrong sign
    // shows in the results. The view runs from y -25 to -15.
    load({main_camera({1, -20, -10})});
    eng::Camera& cam = component<eng::Camera>("Camera");
    ASSERT_EQ(eng::Camera::main(*fx.world), &cam);
    EXPECT_EQ(cam.pixel_width(), 540);
    EXPECT_EQ(cam.pixel_height(), 960);

    // Size 5 at 540 x 960: 96 pixels a unit, half a width of 2.8125 units.
    struct Case {
        // x and y are pixels, z is the distance from the camera along z: 10 from a camera at z -10
        // gives world z 0. For (366, 288, 10), x is 1 + (366 - 270) / 96 = 2 and y is -20 + (480 -
        // 288) / 96 = -18.
        eng::Vec3 screen;
        eng::Vec3 world;
    } cases[] = {
        {{0, 0, 0}, {1 - 2.8125f, -15, -10}}, {{540, 0, 0}, {1 + 2.8125f, -15, -10}},
        {{270, 480, 10}, {1, -20, 0}},        {{540, 960, 0}, {1 + 2.8125f, -25, -10}},
        {{366, 288, 10}, {2, -18, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << "," << c.screen.y);
        eng::Vec3 w = cam.screen_to_world(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        eng::Vec3 back = cam.world_to_screen(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
        EXPECT_NEAR(back.z, c.screen.z, 1e-4);
    }
    eng::Bounds v = cam.view_bounds();
    EXPECT_NEAR(v.min.x, 1 - 2.8125f, 1e-4);
    EXPECT_NEAR(v.max.y, -15, 1e-4);
}

TEST_F(RenderCamera, LandscapeScreenWidensTheViewAtTheSameHeight) {
    load({main_camera({0, 0, -10}, 5)});
    fx.world->screen() = {960, 540};
    eng::Camera& cam = component<eng::Camera>("Camera");
    // 540 pixels now span the 10 units of height, 54 a unit, so half the width is 480 / 54 = 8.89
    // units.
    EXPECT_NEAR(cam.screen_to_world({0, 0, 0}).x, -5 * 960.0f / 540.0f, 1e-4);
    EXPECT_NEAR(cam.screen_to_world({0, 0, 0}).y, 5, 1e-4);
    EXPECT_EQ(cam.pixel_width(), 960);
}

// A phone's page taller than 9:16 shows the same width of the slope, at the same scale, from
// the same top edge, and more of it below.
TEST_F(RenderCamera, TallScreenKeepsTheViewsWidthScaleAndTop) {
    load({main_camera({0, 0, -10}, 5)});
    eng::Camera& cam = component<eng::Camera>("Camera");
    for (int height : {960, 1169, 1280}) {
        SCOPED_TRACE(height);
        fx.world->screen() = {540, height};
        float bottom = 5 - height / 96.0f; // 96 pixels a unit at size 5 on 540 x 960
        EXPECT_NEAR(cam.screen_to_world({0, 0, 0}).x, -2.8125f, 1e-4);
        EXPECT_NEAR(cam.screen_to_world({540, 0, 0}).x, 2.8125f, 1e-4);
        EXPECT_NEAR(cam.screen_to_world({0, 0, 0}).y, 5, 1e-3);
        EXPECT_NEAR(cam.screen_to_world({0, float(height), 0}).y, bottom, 1e-3);
        EXPECT_NEAR(cam.projection().pixels_per_unit(), 96, 1e-3);
        eng::Vec3 back = cam.world_to_screen({1, 2, 0});
        EXPECT_NEAR(back.x, 270 + 96, 1e-3);
        // The 480 is half of 960 and holds for the taller screens too: with the top edge fixed at
        // y 5, a point at y 2 stays (5 - 2) * 96 = 288 pixels down.
        EXPECT_NEAR(back.y, 480 - 192, 1e-3);
        eng::Bounds v = cam.view_bounds();
        EXPECT_NEAR(v.max.y, 5, 1e-3);
        EXPECT_NEAR(v.min.y, bottom, 1e-3);
    }
}

// The page's shape picks the portrait screen's height: as tall as the page within the heights
// laid out for, and 9:16 for a wider page or one not yet measured.
TEST(RenderScreen, PortraitHeightFollowsThePagesShape) {
    // The height is 540 times the page's height over its width, rounded and kept within 960 to
    // 1280: 390 x 844 gives 1168.6, so 1169, and 400 x 1600 gives 2160, so 1280. In the last case
    // the ratio is too large for a double and still has to end at 1280.
    struct Case {
        double width, height;
        int portrait;
    } cases[] = {
        {390, 844, 1169}, {430, 932, 1170},      {360, 640, 960}, {1280, 720, 960},
        {844, 390, 960},  {400, 1600, 1280},     {0, 844, 960},   {390, 0, 960},
        {-1, -5, 960},    {1e-300, 1e300, 1280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        int h = eng::portrait_height_for(c.width, c.height);
        EXPECT_EQ(h, c.portrait);
        EXPECT_TRUE(eng::playable_screen({540, h}));
    }
    // Ordered comparisons with a NaN are false, so a plain range check can let one through; it has
    // to count as a page not yet measured.
    double nan = std::nan("");
    EXPECT_EQ(eng::portrait_height_for(nan, 844), 960);
    EXPECT_EQ(eng::portrait_height_for(390, nan), 960);
}

TEST(RenderProjection, TurnedViewRoundTrips) {
    // The view is centred on (1, 2) and turned by 90 degrees. The point (2, 2), one unit to the
    // right of the centre, lands 96 pixels below the middle of the screen.
    eng::Projection p{{1, 2, 0}, 5, {540, 960}, 90};
    eng::Vec3 right_of_centre = p.to_screen(eng::Vec3{2, 2, 0});
    EXPECT_NEAR(right_of_centre.x, 270, 1e-3);
    EXPECT_NEAR(right_of_centre.y, 480 + 96, 1e-3) << "the world's +x points down the screen";
    for (eng::Vec3 s : {eng::Vec3{0, 0, 0}, eng::Vec3{540, 960, 3}, eng::Vec3{100, 700, 0}}) {
        eng::Vec3 back = p.to_screen(p.to_world(s));
        EXPECT_NEAR(back.x, s.x, 1e-3);
        EXPECT_NEAR(back.y, s.y, 1e-3);
        EXPECT_NEAR(back.z, s.z, 1e-4);
    }
    // The bounds are the upright box around the turned view: the screen's 960 pixels, 10 units,
    // run along x and its 540 pixels, 5.625 units, along y.
    eng::Bounds v = p.view();
    EXPECT_NEAR(v.max.x - v.min.x, 10, 1e-3) << "turned, the tall view lies on its side";
    EXPECT_NEAR(v.max.y - v.min.y, 5.625f, 1e-3);
}

TEST_F(RenderCamera, SpriteScreenRectUnderTheMainCamera) {
    load({main_camera(),
          {{"name", "Own"},
           {"position", {1, 2, 0}},
           {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "red"}}}}}}},
          {{"name", "Holder"}, {"position", {-1, 0, 0}}},
          {{"name", "Child"},
           {"parent", "Holder"},
           {"scale", {2, 1, 1}},
           {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "red"}}}}}}},
          {{"name", "Bare"}}});
    // Own is centred at (366, 288) and 96 pixels wide, so its left edge is 366 - 48 = 318. Holder
    // has no sprite of its own and gets the rectangle of its child, 2 units wide around x -1:
    // centre 174, left edge 174 - 96 = 78.
    struct Case {
        const char* name;
        std::optional<eng::ScreenRect> rect;
    } cases[] = {
        {"Own", eng::ScreenRect{318, 240, 96, 96}},
        {"Holder", eng::ScreenRect{78, 432, 192, 96}},
        {"Bare", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<eng::ScreenRect> r = eng::sprite_screen_rect(object(c.name));
        ASSERT_EQ(r.has_value(), c.rect.has_value());
        if (!r) continue;
        EXPECT_NEAR(r->x, c.rect->x, 1e-3);
        EXPECT_NEAR(r->y, c.rect->y, 1e-3);
        EXPECT_NEAR(r->w, c.rect->w, 1e-3);
        EXPECT_NEAR(r->h, c.rect->h, 1e-3);
    }
    object("Camera").set_active(false);
    EXPECT_FALSE(eng::sprite_screen_rect(object("Own")).has_value()) << "no main camera";
}

TEST_F(RenderCamera, MainIsTheFirstSwitchedOnCameraTaggedMainCamera) {
    // Both changed cameras come before the right one in the scene, so going by order alone would
    // pick the wrong one. Their new names leave "Camera" to the third.
    eng::Json untagged = main_camera({5, 0, 0});
    untagged["name"] = "Plain";
    untagged["tag"] = "Untagged";
    eng::Json off = main_camera({6, 0, 0});
    off["name"] = "Off";
    off["active"] = false;
    load({untagged, off, main_camera({7, 0, 0})});
    EXPECT_EQ(eng::Camera::main(*fx.world), &component<eng::Camera>("Camera"));

    // Switching off the component, with its object still active, is enough to rule a camera out,
    // and the untagged one does not step in.
    component<eng::Camera>("Camera").set_enabled(false);
    EXPECT_EQ(eng::Camera::main(*fx.world), nullptr);
    object("Off").set_active(true);
    EXPECT_EQ(eng::Camera::main(*fx.world), &component<eng::Camera>("Off"));
}

} // namespace

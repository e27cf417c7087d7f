/*
 * Checks three pieces of rendering arithmetic from plain values, with no window or renderer:
 * fitting a design area into an output, outlining a rounded rectangle and finding a sorting layer
 * by name. The tests share no state and can run in any order.
 */
#include "platform/render/letterbox.h"
#include "platform/render/rounded_rect.h"
#include "platform/render/sorting_layers.h"

#include <gtest/gtest.h>

namespace {

TEST(RenderLetterbox, KeepsTheAspectAndCentres) {
    struct Case {
        // The scale is the smaller of out_w / 540 and out_h / 960, and the space left over is
        // halved: 1080 x 960 gives min(2, 1) = 1 and an x offset of (1080 - 540) / 2 = 270.
        float out_w, out_h;
        float scale, x, y;
    } cases[] = {
        {540, 960, 1, 0, 0},    {1080, 1920, 2, 0, 0},    {1080, 960, 1, 270, 0},
        {540, 1160, 1, 0, 100}, {270, 960, 0.5f, 0, 240},
    };
    for (const Case& c : cases) {
        eng::Letterbox b = eng::Letterbox::fit({540, 960}, c.out_w, c.out_h);
        EXPECT_FLOAT_EQ(b.scale, c.scale) << c.out_w << "x" << c.out_h;
        EXPECT_FLOAT_EQ(b.offset.x, c.x);
        EXPECT_FLOAT_EQ(b.offset.y, c.y);
        eng::Vec2 back = b.to_logical(b.to_output(eng::Vec2{123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 456, 1e-3);
    }
}

TEST(RenderRoundedRect, StaysInsideItsBoxAndRoundsItsCorners) {
    eng::ScreenRect r{10, 20, 100, 40};
    struct Case {
        float radius;
        // An arc of radius r comes within r * (sqrt(2) - 1) of the corner, about 4.14 for 10.
        // Radius 500 is held to half the shorter side, 40 / 2 = 20, hence about 8.28.
        float corner_gap; // how far the outline keeps from the box's corner, at least
    } cases[] = {{0, 0},
                 {10, 10 * (std::sqrt(2.0f) - 1) - 1e-3f},
                 {500, 20 * (std::sqrt(2.0f) - 1) - 1e-3f}};
    for (const Case& c : cases) {
        auto outline = eng::rounded_rect_outline(r, c.radius);
        ASSERT_GE(outline.size(), 4u);
        float nearest = 1e9f;
        for (eng::Vec2 p : outline) {
            EXPECT_GE(p.x, r.x - 1e-3f);
            EXPECT_LE(p.x, r.x + r.w + 1e-3f);
            EXPECT_GE(p.y, r.y - 1e-3f);
            EXPECT_LE(p.y, r.y + r.h + 1e-3f);
            nearest = std::min(nearest, std::hypot(p.x - r.x, p.y - r.y));
        }
        EXPECT_GE(nearest, c.corner_gap) << "radius " << c.radius;
        if (c.radius > 0) {
            EXPECT_LE(nearest, c.corner_gap + 0.01f) << "the arc touches the diagonal";
        }
    }
}

TEST(RenderSortingLayers, UnknownNamesTakeDefaultsPlace) {
    eng::SortingLayers layers({"Back", "Default", "Front"});
    EXPECT_EQ(layers.index_of("Back"), 0);
    EXPECT_EQ(layers.index_of("Front"), 2);
    EXPECT_EQ(layers.index_of("Missing"), 1);
    // With no layer called Default, the fallback is index 0.
    EXPECT_EQ(eng::SortingLayers({"Back", "Front"}).index_of("Missing"), 0);
}

} // namespace

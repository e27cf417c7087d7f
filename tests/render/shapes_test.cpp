/*
 * Checks drawing arithmetic that needs no world or renderer: fitting the logical screen into an
 * output of another shape, the outline and pixel rows of a rounded rectangle, and the index of a
 * named sorting layer. The outline is judged by its points, which must stay in the box and keep
 * the right distance from a corner. The rows are compared with a slow pixel by pixel test of the
 * same shape.
 */
#include "platform/render/letterbox.h"
#include "platform/render/rounded_rect.h"
#include "platform/render/sorting_layers.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(RenderLetterbox, KeepsTheAspectAndCentres) {
    // The scale is the smaller of out_w / 540 and out_h / 960, and the space left over is split
    // evenly: 270 x 960 gives scale 0.5, a picture 480 high and (960 - 480) / 2 = 240 above it.
    struct Case {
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
        // An arc of radius r is centred r in from both sides, so it comes within r * (sqrt(2) - 1)
        // of the corner: 4.14 for 10. Radius 500 is cut to 20, half the shorter side, which gives
        // 8.28.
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
            // Measures the top left corner only, and the outline's points rather than the lines
            // between them, so one point has to fall almost on the diagonal to pass the upper
            // limit below.
            nearest = std::min(nearest, std::hypot(p.x - r.x, p.y - r.y));
        }
        EXPECT_GE(nearest, c.corner_gap) << "radius " << c.radius;
        if (c.radius > 0) {
            EXPECT_LE(nearest, c.corner_gap + 0.01f) << "the arc touches the diagonal";
        }
    }
}

// The rows fill exactly the pixels whose centres lie inside the rounded rectangle, each once,
// for whole and fractional edges, small and large radii, and a radius beyond half a side.
TEST(RenderRoundedRect, RowsCoverEachPixelInsideOnce) {
    struct Case {
        // The last box runs from x 2.5 to 2.7 and still holds pixel column 2, whose centres lie
        // exactly on its left edge.
        eng::ScreenRect r;
        float radius;
    } cases[] = {
        {{10, 20, 100, 40}, 0}, {{10, 20, 100, 40}, 10}, {{10.3f, 19.6f, 57.2f, 33.9f}, 7.5f},
        {{0, 0, 40, 40}, 500},  {{5, 5, 3, 90}, 2},      {{2.5f, 2.5f, 0.2f, 10}, 1}};
    for (const Case& c : cases) {
        std::vector<eng::ScreenRect> rows;
        eng::rounded_rect_rows(c.r, c.radius, rows);
        float rad = std::min({c.radius, c.r.w / 2, c.r.h / 2});
        // Moves the point to the nearest place in the box shrunk by rad and compares the distance
        // with rad. For the second case, pixel (10, 20) has its centre at (10.5, 20.5), which
        // moves to (20, 30): 13.4 away, more than 10, so outside. Left and top edges belong to the
        // box, right and bottom ones do not.
        auto inside = [&](float x, float y) {
            if (x < c.r.x || x >= c.r.x + c.r.w || y < c.r.y || y >= c.r.y + c.r.h) return false;
            float cx = std::clamp(x, c.r.x + rad, c.r.x + c.r.w - rad);
            float cy = std::clamp(y, c.r.y + rad, c.r.y + c.r.h - rad);
            return std::hypot(x - cx, y - cy) <= rad + 1e-3f;
        };
        int covered_wrongly = 0, missed = 0, twice = 0;
        // The range reaches past the boxes on all sides, so pixels filled just outside them are
        // counted too.
        for (int y = -2; y < 130; ++y)
            for (int x = -2; x < 130; ++x) {
                int times = 0;
                for (const eng::ScreenRect& row : rows)
                    times += x >= row.x && x < row.x + row.w && y >= row.y && y < row.y + row.h;
                bool in = inside(x + 0.5f, y + 0.5f);
                covered_wrongly += times > 0 && !in;
                missed += times == 0 && in;
                twice += times > 1;
            }
        EXPECT_EQ(covered_wrongly, 0) << c.r.x << "," << c.r.y << " radius " << c.radius;
        EXPECT_EQ(missed, 0) << c.r.x << "," << c.r.y << " radius " << c.radius;
        EXPECT_EQ(twice, 0) << c.r.x << "," << c.r.y << " radius " << c.radius;
        for (const eng::ScreenRect& row : rows)
            EXPECT_TRUE(row.x == std::floor(row.x) && row.y == std::floor(row.y) &&
                        row.w == std::floor(row.w) && row.h == std::floor(row.h))
                << "whole pixels";
    }
    std::vector<eng::ScreenRect> plain;
    eng::rounded_rect_rows({10, 20, 100, 40}, 0, plain);
    EXPECT_EQ(plain.size(), 1u) << "a square-cornered box is one rectangle";
}

TEST(RenderSortingLayers, UnknownNamesTakeDefaultsPlace) {
    eng::SortingLayers layers({"Back", "Default", "Front"});
    EXPECT_EQ(layers.index_of("Back"), 0);
    EXPECT_EQ(layers.index_of("Front"), 2);
    EXPECT_EQ(layers.index_of("Missing"), 1);
    // With no layer called "Default" in the list, an unknown name gets index 0.
    EXPECT_EQ(eng::SortingLayers({"Back", "Front"}).index_of("Missing"), 0);
}

} // namespace

/*
 * Writes one small SVG file per case and checks that Assets::scan_sprites reads its pixel size
 * from the svg element's width and height, or throws when either is missing, zero or not a plain
 * or px number. Each case has its own directory and Assets object, so no sprite carries over.
 */
#include "platform/engine/assets.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(Assets, ReadsTheSizeOfEachSpriteFromItsSvgElement) {
    struct Case {
        const char* svg_tag;
        float width, height; // 0: refused
    } cases[] = {
        {R"(<svg width="120" height="80">)", 120, 80},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="562.5px" height="400px">)", 562.5f, 400},
        {"<svg\n  width = \"10\"\theight=\"20\" viewBox=\"0 0 10 20\">", 10, 20},
        // Another attribute ending in the same name is not the size.
        {R"(<svg stroke-width="3" width="10" line-height="7" height="20">)", 10, 20},
        {R"(<svg width="120">)", 0, 0},
        {R"(<svg width="0" height="10">)", 0, 0},
        {R"(<svg width="12em" height="10">)", 0, 0},
        {R"(<svg width="1.2.3" height="10">)", 0, 0},
        {R"(<rect width="10" height="10"/>)", 0, 0},
    };
    for (const Case& c : cases) {
        test::TempDir dir("assets");
        test::write_file(dir / "pic.svg", std::string(c.svg_tag) + "</svg>");
        eng::Assets assets;
        // A width of 0 marks a case that must be refused; there is no sprite to look up
        // afterwards.
        if (c.width == 0) {
            EXPECT_THROW(assets.scan_sprites(dir.path()), std::runtime_error) << c.svg_tag;
            continue;
        }
        ASSERT_NO_THROW(assets.scan_sprites(dir.path())) << c.svg_tag;
        // The sprite is named after its file without the extension.
        const eng::Sprite* s = assets.sprite("pic");
        ASSERT_NE(s, nullptr) << c.svg_tag;
        EXPECT_FLOAT_EQ(s->width_px, c.width) << c.svg_tag;
        EXPECT_FLOAT_EQ(s->height_px, c.height) << c.svg_tag;
    }
}

} // namespace

/*
 * Draws small scenes on a headless display, saves a frame as a PNG, reads it back and compares
 * single pixels with positions worked out by hand. build() loads the sprites with a main camera
 * and attaches a renderer; shoot() asks for a screenshot, runs one frame and loads the file.
 * build() has to come first, since shoot() uses its renderer, and the providers for shake,
 * interface or extra pictures are set between the two. On the portrait screen a world point (x, y)
 * is drawn at pixel (270 + 96x, 480 - 96y).
 */
#include "platform/render/camera.h"
#include "platform/render/headless_display.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "tests/render/render_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

using render_test::RenderFixture;

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
// Lets a failed comparison print the colour. GoogleTest finds this operator through the type of
// its argument, so it has to stay in the same namespace as Rgb.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}
constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};

// A PNG read back into memory, with its pixels as RGB.
struct Picture {
    // Owned by this object and freed once in the destructor, so a Picture must not be copied.
    // shoot() builds its result in the return statement, where no copy is made. Stays null when
    // the file cannot be loaded, which SDL_FreeSurface accepts.
    SDL_Surface* s = nullptr;
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* raw = IMG_Load(file.string().c_str())) {
            // In this format the bytes lie in memory as red, green, blue, alpha whatever the
            // machine's byte order; at() relies on that.
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() { SDL_FreeSurface(s); }
    // Rows are pitch bytes apart, which can be more than 4 times the width. The caller has to make
    // sure that s is set and that x and y lie inside the picture.
    Rgb at(int x, int y) const {
        auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // For blended colours, where rounding can move a channel a little; unblended ones are compared
    // exactly through at().
    bool near(int x, int y, Rgb want) const {
        Rgb c = at(x, y);
        return std::abs(c.r - want.r) < 8 && std::abs(c.g - want.g) < 8 &&
               std::abs(c.b - want.b) < 8;
    }
};

// The main camera at the origin (96 pixels a unit, centre at 270, 480) over a blue background.
struct RenderScreenshot : RenderFixture {
    // The renderer is built on the display, so it is declared after it and destroyed before it. By
    // then TearDown() has already dropped the world that was given the renderer.
    std::unique_ptr<eng::HeadlessDisplay> display;
    std::unique_ptr<eng::Renderer> renderer;

    // load() has run the scene's first frame before the renderer joins the world, so the first
    // shoot() after this catches the first frame the renderer draws.
    eng::World& build(std::vector<eng::Json> sprites) {
        sprites.insert(sprites.begin(), main_camera());
        load(sprites);
        display = std::make_unique<eng::HeadlessDisplay>(fx.world->log());
        renderer = std::make_unique<eng::Renderer>(*display);
        fx.world->add_subsystem(*renderer);
        return *fx.world;
    }
    Picture shoot(const std::string& name = "shot.png") {
        auto file = dir / name;
        // The request is carried out by the frame that follows, so the file can be read only after
        // frames(1). Calls with the same name write to the same file.
        renderer->request_screenshot(file);
        fx.frames(1);
        return Picture(file);
    }
    static eng::Json sprite(const char* name, const char* picture, eng::Vec2 at,
                            eng::Json fields = eng::Json::object()) {
        fields["sprite"] = picture;
        return {{"name", name},
                {"position", {at.x, at.y, 0}},
                {"components", {{{"type", "SpriteRenderer"}, {"fields", fields}}}}};
    }
};

TEST_F(RenderScreenshot, RedSpriteLandsWhereTheCameraPutsIt) {
    build({sprite("R", "red", {1, 2})});
    Picture pic = shoot();
    ASSERT_NE(pic.s, nullptr) << IMG_GetError();
    EXPECT_EQ(pic.s->w, 540);
    EXPECT_EQ(pic.s->h, 960);
    // The sprite is 96 pixels square, centred at (366, 288).
    EXPECT_EQ(pic.at(366, 288), red);
    // The sprite reaches 48 pixels from its centre, so 40 is well inside and 56 well outside,
    // clear of the edge pixels.
    EXPECT_EQ(pic.at(366 - 40, 288 - 40), red);
    EXPECT_EQ(pic.at(366 + 40, 288 + 40), red);
    EXPECT_EQ(pic.at(366 + 56, 288), blue) << "just outside the sprite";
    EXPECT_EQ(pic.at(366, 288 - 56), blue);
    EXPECT_EQ(pic.at(20, 900), blue) << "the camera's background";
}

// The first frame a painter draws readies the driver with a few draws of its own in the top left
// corner: the frame covers them.
TEST_F(RenderScreenshot, TheFirstFrameShowsOnlyItself) {
    build({sprite("R", "red", {1, 2})});
    Picture pic = shoot();
    ASSERT_NE(pic.s, nullptr) << IMG_GetError();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(pic.at(x, y), blue) << x << ", " << y;
}

TEST_F(RenderScreenshot, MirroredAndRotatedSpritesTurnTheirPicture) {
    // "halves" is 2 x 1 units: red on its left, green on its right; drawn centred at (270, 480).
    struct Case {
        const char* name;
        eng::Json object_fields; // placement of the object
        eng::Json renderer_fields;
        // Colours expected in the middle of each half. Turning by 180 degrees also puts the
        // picture upside down, but each half has a single colour, so it looks the same as
        // mirroring. A negative scale and flipX cancel out.
        Rgb left, right;
    } cases[] = {
        {"plain", eng::Json::object(), eng::Json::object(), red, green},
        {"flipX", eng::Json::object(), {{"flipX", true}}, green, red},
        {"negative x scale", {{"scale", {-1, 1, 1}}}, eng::Json::object(), green, red},
        {"turned half round", {{"rotation", 180}}, eng::Json::object(), green, red},
        {"mirrored twice", {{"scale", {-1, 1, 1}}}, {{"flipX", true}}, red, green},
    };
    build({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject& o = fx.world->create_object("H");
        auto* r = o.add_component<eng::SpriteRenderer>();
        r->sprite = fx.assets.sprite("halves");
        r->flipX = c.renderer_fields.value("flipX", false);
        // Only the presence of a scale is read from the table; a case with another scale would
        // need its value used here.
        if (c.object_fields.contains("scale")) o.transform().set_local_scale({-1, 1, 1});
        o.transform().set_local_rotation(c.object_fields.value("rotation", 0.0f));
        Picture pic = shoot();
        // The picture is 192 pixels wide, from 174 to 366, so 48 to either side of the centre is
        // the middle of a half.
        EXPECT_EQ(pic.at(270 - 48, 480), c.left);
        EXPECT_EQ(pic.at(270 + 48, 480), c.right);
        fx.world->destroy(o);
        // Lets the destroyed sprite leave the world, so the next case starts with the camera
        // alone.
        fx.frames(1);
    }
}

TEST_F(RenderScreenshot, HigherOrderDrawsOverAndColourAndShadowTint) {
    build({sprite("Top", "green", {0, 0}, {{"sortingOrder", 1}}), sprite("Under", "red", {0.5f, 0}),
           sprite("Tinted", "red", {-2, 3}, {{"color", {1, 1, 1, 0.5}}}),
           sprite("Shadow", "red", {1.5f, -3}, {{"material", "shadow"}})});
    Picture pic = shoot();
    // Top covers x 222 to 318 and Under 270 to 366: pixel 290 lies in both, 350 in Under alone.
    EXPECT_EQ(pic.at(270 + 20, 480), green) << "order 1 over order 0, though earlier in the scene";
    EXPECT_EQ(pic.at(270 + 80, 480), red);
    // Half of 255 is 127.5 for both the red and the blue. The shadow further down leaves 255 *
    // 0.65 = 165.75 of the blue.
    EXPECT_TRUE(pic.near(270 - 192, 480 - 288, {128, 0, 128})) << "half see-through red over blue";
    // Black at 35% over blue.
    EXPECT_TRUE(pic.near(270 + 144, 480 + 288, {0, 0, 166})) << pic.at(270 + 144, 480 + 288);
}

TEST_F(RenderScreenshot, ShakeMovesTheDrawnViewOnly) {
    build({sprite("R", "red", {0, 0})});
    renderer->set_view_offset_provider([] { return eng::Vec2{1, 0}; });
    Picture pic = shoot();
    EXPECT_EQ(pic.at(270 - 96, 480), red) << "the view moved right, so the world moved left";
    // Moved left by one unit, the sprite covers x 126 to 222, so the middle of the screen shows
    // the background.
    EXPECT_EQ(pic.at(270, 480), blue);
    eng::Camera& cam = component<eng::Camera>("Camera");
    // The offset enters the drawing alone: the camera's object keeps its place, and the centre
    // pixel still maps to world x 0 although the picture shows another point there.
    EXPECT_EQ(cam.transform().position().x, 0);
    EXPECT_NEAR(cam.screen_to_world({270, 480, 0}).x, 0, 1e-5);
}

TEST_F(RenderScreenshot, ShakeTurnsTheDrawnView) {
    build({sprite("H", "halves", {0, 0})});
    renderer->set_view_rotation_provider([] { return 90.0f; });
    Picture pic = shoot();
    // The view turned a quarter anticlockwise shows the world turned the other way: the picture's
    // left (red) half is now on top.
    EXPECT_EQ(pic.at(270, 480 - 48), red);
    EXPECT_EQ(pic.at(270, 480 + 48), green);
    // Turned, the picture is 96 pixels wide and 192 high. Unturned it would start at x 174 and
    // cover this pixel.
    EXPECT_EQ(pic.at(270 - 70, 480), blue);
}

TEST_F(RenderScreenshot, UserInterfaceDrawsOverTheWorld) {
    build({sprite("R", "red", {0, 0})});
    renderer->set_ui_provider([](eng::UiDrawList& ui) {
        eng::UiDraw panel;
        panel.kind = eng::UiDraw::Kind::Panel;
        // Screen pixels: 250 to 350 across and 460 to 560 down. The sprite beneath spans 222 to
        // 318 and 432 to 528, so the two overlap only in part.
        panel.rect = {250, 460, 100, 100};
        panel.color = {1, 1, 1, 1};
        panel.corner_radius = 30;
        ui.items.push_back(panel);
        eng::UiDraw text;
        text.kind = eng::UiDraw::Kind::Text;
        text.rect = {0, 0, 540, 200};
        text.text = "88\n88";
        text.font_size = 80;
        text.color = {1, 1, 1, 1};
        ui.items.push_back(text);
        eng::UiDraw image;
        image.kind = eng::UiDraw::Kind::Image;
        image.rect = {0, 800, 200, 100};
        image.sprite = nullptr;
        ui.items.push_back(image); // an image without a sprite draws nothing
    });
    Picture pic = shoot();
    EXPECT_EQ(pic.at(300, 510), white) << "the panel covers the sprite";
    // The corner's arc is centred at (280, 490). This pixel is 28 away on both axes, 39.6 in a
    // straight line, which is beyond the radius of 30.
    EXPECT_EQ(pic.at(252, 462), red) << "inside the panel's box, outside its rounded corner";
    EXPECT_EQ(pic.at(330, 540), white);
    // Counts pure white only, so the smoothed edges of the digits are left out. The panel starts
    // at y 460 and cannot add to the count.
    int lit = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 540; ++x)
            lit += pic.at(x, y) == white;
    EXPECT_GT(lit, 2000) << "two lines of large digits";
    // The upper and lower 100 rows are counted apart, so text drawn on a single line, with its
    // newline ignored, would fail one of the two checks.
    int first_line = 0, second_line = 0;
    for (int x = 0; x < 540; ++x) {
        for (int y = 0; y < 100; ++y)
            first_line += pic.at(x, y) == white;
        for (int y = 100; y < 200; ++y)
            second_line += pic.at(x, y) == white;
    }
    EXPECT_GT(first_line, 500);
    EXPECT_GT(second_line, 500);
}

TEST_F(RenderScreenshot, LandscapeScreenGivesALandscapePicture) {
    build({sprite("R", "red", {0, 0})});
    display->set_orientation(true, fx.world->screen());
    Picture pic = shoot();
    ASSERT_NE(pic.s, nullptr);
    EXPECT_EQ(pic.s->w, 960);
    EXPECT_EQ(pic.s->h, 540);
    // Size 5 over 540 pixels: 54 a unit.
    EXPECT_EQ(pic.at(480, 270), red);
    // Half the sprite is 27 pixels at 54 a unit. At the portrait scale of 96 it would be 48, and
    // this pixel would still be red.
    EXPECT_EQ(pic.at(480 + 35, 270), blue);
}

TEST_F(RenderScreenshot, UnwritableFileIsReportedAsAFailure) {
    build({sprite("R", "red", {0, 0})});
    // Called directly, with no frame run. The folders do not exist, so the write fails, and the
    // last log line has to name the file. A failure must not stop a later write to a good path.
    EXPECT_FALSE(renderer->write_screenshot(*fx.world, dir / "no" / "such" / "folder" / "x.png"));
    ASSERT_FALSE(fx.world->log().lines().empty());
    EXPECT_NE(fx.world->log().lines().back().text.find("x.png"), std::string::npos);
    EXPECT_TRUE(renderer->write_screenshot(*fx.world, dir / "ok.png"));
}

} // namespace

namespace {

// Pictures that are no part of the world: drawn just under the sprite named, over everything
// when none of those is drawn, and never over the interface.
TEST_F(RenderScreenshot, PicturesBesideTheWorldGoUnderTheSpriteNamed) {
    eng::World& w = build({sprite("Low", "green", {-2, 0}), sprite("High", "green", {0, 0})});
    const eng::SpriteRenderer* high = w.find("High")->get_component<eng::SpriteRenderer>();
    // A red square one unit wide centred at (x, 0), its corners given clockwise from the top left;
    // world y points up, so the top is at +0.5.
    auto quad_at = [&](float x) {
        return eng::WorldQuad{
            fx.assets.sprite("red"),
            {eng::Vec2{x - 0.5f, 0.5f}, {x + 0.5f, 0.5f}, {x + 0.5f, -0.5f}, {x - 0.5f, -0.5f}},
            {1, 1, 1, 1}};
    };
    std::vector<const eng::SpriteRenderer*> under{high};
    // The provider refers to locals of this test and reads the list again when a frame asks for
    // it, which is why clearing the list below changes the next picture. No frame may run once
    // those locals are gone.
    renderer->set_world_quads_provider([&] {
        return eng::WorldQuads{{quad_at(-2), quad_at(0), quad_at(2)}, under};
    });
    renderer->set_ui_provider([](eng::UiDrawList& ui) {
        eng::UiDraw panel;
        panel.rect = {440, 460, 40, 40}; // over the quad at x = 2
        panel.color = {1, 1, 1, 1};
        ui.items.push_back(panel);
    });
    Picture pic = shoot();
    ASSERT_NE(pic.s, nullptr) << IMG_GetError();
    // The quads at x -2, 0 and 2 are centred at pixels 78, 270 and 462. Low lies beneath the
    // first, so red here means that the quad came later.
    EXPECT_EQ(pic.at(78, 480), red) << "drawn after the sprite before the one named";
    EXPECT_EQ(pic.at(270, 480), green) << "under the sprite named";
    EXPECT_EQ(pic.at(462, 470), white) << "under the interface";
    EXPECT_EQ(pic.at(462, 440), red);

    under.clear();
    Picture over = shoot("over.png");
    EXPECT_EQ(over.at(270, 480), red) << "none named: over every sprite";
}

} // namespace

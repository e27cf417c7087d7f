/*
 * Drives the texture cache against SDL's software renderer and judges it by its counters, its log
 * and the pixels it draws. The fixture draws into a surface in memory, so a test can ask the cache
 * for a texture, copy it to the canvas and read the result straight back. Calls to end_frame()
 * stand in for the passing of frames, which decides what the cache frees. The later tests compare
 * making pictures in advance with making them on demand, and pin the rounding that both rest on.
 */
#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "platform/render/pixel_format.h"
#include "platform/render/texture_cache.h"
#include "tests/render/render_fixture.h"

#include <SDL.h>

namespace {

struct RenderTextureCache : render_test::RenderFixture {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    eng::Log log;
    void SetUp() override {
        RenderFixture::SetUp();
        log.set_echo(false);
        // The canvas has 32 bits per pixel, which drawn_at() relies on when it reads a pixel as
        // one Uint32.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, eng::canvas_pixel_format);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer goes first because it draws into the surface.
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        RenderFixture::TearDown();
    }
    // The texture copied one to one onto the cleared canvas, read back at a pixel as 0xRRGGBB.
    Uint32 drawn_at(const eng::CachedTexture& t, int x, int y) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_Rect dst{0, 0, t.width, t.height};
        SDL_RenderCopy(sdl, t.texture, nullptr, &dst);
        // SDL may queue drawing commands, so without the flush the surface could still hold the
        // pixels of an earlier draw.
        SDL_RenderFlush(sdl);
        // The pitch is in bytes and may include padding, so the row is found with a byte pointer
        // before it is read as pixels.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                    y * surface->pitch);
        // The top byte is masked off, so expected colours need only state red, green and blue.
        return row[x] & 0xffffff;
    }
};

TEST_F(RenderTextureCache, RasterisesOncePerWholePixelSizeAndMirroring) {
    // Being local, the cache is destroyed before TearDown() destroys the renderer that its
    // textures belong to.
    eng::TextureCache cache(sdl);
    const eng::Sprite& red = *fx.assets.sprite("red");
    const eng::Sprite& green = *fx.assets.sprite("green");
    struct Draw {
        const eng::Sprite* sprite;
        float w, h;
        bool mirrored;
        // A running total over the rows, so their order matters. The last row returns to the first
        // picture after three others and must still find it, which also shows that three idle
        // frames do not free it under end_frame()'s default.
        int rasterisations_after;
    } draws[] = {
        {&red, 96, 96, false, 1},       {&red, 96, 96, false, 1},
        {&red, 96.4f, 95.6f, false, 1}, // the same whole pixels
        {&red, 97, 96, false, 2},       {&red, 96, 96, true, 3},
        {&green, 96, 96, false, 4},     {&red, 96, 96, false, 4},
    };
    for (const Draw& d : draws) {
        EXPECT_NE(cache.get(*d.sprite, d.w, d.h, d.mirrored, log).texture, nullptr);
        cache.end_frame();
        EXPECT_EQ(cache.rasterisations(), d.rasterisations_after)
            << d.sprite->name << " at " << d.w << " x " << d.h << (d.mirrored ? " mirrored" : "");
    }
}

TEST_F(RenderTextureCache, MakesTheDrawnSizeExactlyEvenOutOfProportion) {
    eng::TextureCache cache(sdl);
    const eng::Sprite& halves = *fx.assets.sprite("halves"); // 200 x 100: red, then green
    struct Case {
        float w, h;
        bool mirrored;
        // Width and height are rounded separately, and the picture is stretched to fill both: 61.4
        // x 150 becomes 61 x 150, although the source is twice as wide as it is high.
        int want_w, want_h;
        Uint32 left, right;
    } cases[] = {
        {120, 60, false, 120, 60, 0xff0000, 0x00ff00},
        {120, 97, false, 120, 97, 0xff0000, 0x00ff00}, // taller than the picture's proportion
        {61.4f, 150, false, 61, 150, 0xff0000, 0x00ff00},
        {120, 60, true, 120, 60, 0x00ff00, 0xff0000},
    };
    for (const Case& c : cases) {
        const eng::CachedTexture& t = cache.get(halves, c.w, c.h, c.mirrored, log);
        ASSERT_NE(t.texture, nullptr);
        int w = 0, h = 0;
        SDL_QueryTexture(t.texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, c.want_w) << c.w << " x " << c.h;
        EXPECT_EQ(h, c.want_h) << c.w << " x " << c.h;
        EXPECT_EQ(t.width, w);
        EXPECT_EQ(t.height, h);
        EXPECT_EQ(drawn_at(t, 2, h / 2), c.left) << c.w << " x " << c.h << " left";
        // Columns run from 0 to w - 1, so w - 3 is the mirror image of column 2. Both lie well
        // away from the middle, where the two colours meet.
        EXPECT_EQ(drawn_at(t, w - 3, h / 2), c.right) << c.w << " x " << c.h << " right";
    }
}

TEST_F(RenderTextureCache, TellsOpaquePicturesFromSeeThroughOnes) {
    // The disc reaches only from 10 to 90 on both axes, which leaves a see-through margin and
    // corners.
    svg("ring", 100, 100, R"(<circle cx="50" cy="50" r="40" fill="#ff0000"/>)");
    eng::TextureCache cache(sdl);
    EXPECT_TRUE(cache.get(*fx.assets.sprite("red"), 50, 30, false, log).opaque);
    EXPECT_FALSE(cache.get(*fx.assets.sprite("ring"), 50, 50, false, log).opaque);
}

TEST_F(RenderTextureCache, FreesWhatIsNoLongerDrawnAndReportsABadFileOnce) {
    eng::TextureCache cache(sdl);
    // No file is written at this path, so loading the picture fails.
    fx.assets.add_sprite({"missing", dir / "missing.svg", 100, 100});
    const eng::Sprite& red = *fx.assets.sprite("red");
    for (int frame = 0; frame < 20; ++frame) {
        cache.get(red, 50, 50, false, log);
        // The larger copy is drawn in frames 0 and 1 only, long enough ago by frame 19 for
        // end_frame(5) to have dropped it. The 50 px copy is asked for in every frame and stays.
        if (frame < 2) cache.get(red, 80, 80, false, log);
        EXPECT_EQ(cache.get(*fx.assets.sprite("missing"), 50, 50, false, log).texture, nullptr);
        cache.end_frame(5);
    }
    EXPECT_EQ(cache.size(), 2u) << "the 80 px copy is gone; the failure stays as a marker";
    EXPECT_EQ(log.lines().size(), 1u);
    // Two sizes of red and one failed attempt. The failure counts too, but its marker keeps the
    // other 19 frames from trying, and logging, again.
    EXPECT_EQ(cache.rasterisations(), 3);
}

// Pictures made ahead, side by side, are the ones get() would make: the same pixels, the same
// opacity, one rasterisation per size however often a size is asked for, and a bad file's
// error logged once, after which get() makes nothing more.
TEST_F(RenderTextureCache, MakesAheadWhatGetWouldMake) {
    svg("ring", 100, 100, R"(<circle cx="50" cy="50" r="40" fill="#ff0000"/>)");
    fx.assets.add_sprite({"missing", dir / "missing.svg", 100, 100});
    const eng::Sprite& halves = *fx.assets.sprite("halves");
    const eng::Sprite& ring = *fx.assets.sprite("ring");
    const eng::Sprite& missing = *fx.assets.sprite("missing");
    std::vector<eng::TextureCache::Wanted> wanted = {
        {&halves, 120, 60, false},       {&halves, 120, 60, true}, {&ring, 50, 50, false},
        {&halves, 120.3f, 59.8f, false}, // the same whole pixels as the first
        {&missing, 40, 40, false},       {&ring, 31, 77, false},
    };
    eng::TextureCache ahead(sdl), one_by_one(sdl);
    ahead.make_ahead(wanted, log);
    // Six requests give five pictures: the fourth rounds to 120 x 60 like the first, and the
    // missing file counts as an attempt.
    EXPECT_EQ(ahead.rasterisations(), 5);
    // This has to come before the loop, because one_by_one shares the log and reports the missing
    // file for itself.
    EXPECT_EQ(log.lines().size(), 1u) << "the missing file, once";
    for (const auto& w : wanted) {
        const eng::CachedTexture& a =
            ahead.get(*w.sprite, w.width_px, w.height_px, w.mirrored, log);
        const eng::CachedTexture& b =
            one_by_one.get(*w.sprite, w.width_px, w.height_px, w.mirrored, log);
        std::string what = w.sprite->name + " at " + std::to_string(w.width_px) + " x " +
                           std::to_string(w.height_px) + (w.mirrored ? " mirrored" : "");
        // Both caches must fail on the same pictures. The missing one has no pixels to compare and
        // is skipped below.
        ASSERT_EQ(a.texture == nullptr, b.texture == nullptr) << what;
        if (!a.texture) continue;
        EXPECT_EQ(a.width, b.width) << what;
        EXPECT_EQ(a.height, b.height) << what;
        EXPECT_EQ(a.opaque, b.opaque) << what;
        // The points take in both colours of halves, the seam between them at the middle column,
        // and the see-through margin of the ring, where the black canvas shows.
        for (auto [x, y] : {std::pair{2, a.height / 2},
                            {a.width - 3, a.height / 2},
                            {a.width / 2, a.height / 2},
                            {a.width / 2, 1}})
            EXPECT_EQ(drawn_at(a, x, y), drawn_at(b, x, y)) << what << " at " << x << ", " << y;
    }
    EXPECT_EQ(ahead.rasterisations(), 5) << "get() found every picture made";
    ahead.make_ahead(wanted, log);
    EXPECT_EQ(ahead.rasterisations(), 5) << "nothing is made twice";

    // The caller's own work goes on beside the making, once, whether there is any to make or not.
    int meanwhile = 0;
    // Everything is made by now, so this covers the case where the callback has no making to run
    // beside.
    ahead.make_ahead(wanted, log, [&] { ++meanwhile; });
    EXPECT_EQ(meanwhile, 1);
    eng::TextureCache fresh(sdl);
    fresh.make_ahead(wanted, log, [&] { ++meanwhile; });
    EXPECT_EQ(meanwhile, 2);
    EXPECT_EQ(fresh.rasterisations(), 5);
}

TEST(RenderTexturePixels, RoundsToWholePixelsWithinLimits) {
    // Sizes go to the nearest whole pixel and are held between 1 and 4096, so that zero, negative
    // and huge sizes still give a usable texture. NaN needs its own row because it fails every
    // ordered comparison and can slip through a plain clamp; it has to give 1.
    struct Case {
        float px;
        int pixels;
    } cases[] = {{0, 1},   {-3, 1},      {0.4f, 1},    {5.4f, 5},    {5.6f, 6},
                 {96, 96}, {97.49f, 97}, {97.51f, 98}, {1e6f, 4096}, {std::nanf(""), 1}};
    for (const Case& c : cases)
        EXPECT_EQ(eng::TextureCache::pixels(c.px), c.pixels) << c.px;
}

} // namespace

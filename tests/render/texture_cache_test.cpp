#include "platform/engine/assets.h"
#include "platform/engine/log.h"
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
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        RenderFixture::TearDown();
    }
};

TEST_F(RenderTextureCache, RasterisesOncePerSizeBucket) {
    eng::TextureCache cache(sdl);
    const eng::Sprite& red = *fx.assets.sprite("red");
    const eng::Sprite& green = *fx.assets.sprite("green");
    struct Draw {
        const eng::Sprite* sprite;
        float w, h;
        int rasterisations_after;
    } draws[] = {
        {&red, 96, 96, 1},  {&red, 96, 96, 1},   {&red, 97.4f, 95.1f, 1}, // same bucket
        {&red, 120, 96, 2}, {&green, 96, 96, 3}, {&red, 96, 96, 3},
    };
    for (const Draw& d : draws) {
        EXPECT_NE(cache.get(*d.sprite, d.w, d.h, log), nullptr);
        cache.end_frame();
        EXPECT_EQ(cache.rasterisations(), d.rasterisations_after)
            << d.sprite->name << " at " << d.w;
    }
}

TEST_F(RenderTextureCache, FreesWhatIsNoLongerDrawnAndReportsABadFileOnce) {
    eng::TextureCache cache(sdl);
    fx.assets.add_sprite({"missing", dir / "missing.svg", 100, 100});
    const eng::Sprite& red = *fx.assets.sprite("red");
    for (int frame = 0; frame < 20; ++frame) {
        cache.get(red, 50, 50, log);
        if (frame < 2) cache.get(red, 80, 80, log);
        EXPECT_EQ(cache.get(*fx.assets.sprite("missing"), 50, 50, log), nullptr);
        cache.end_frame(5);
    }
    EXPECT_EQ(cache.size(), 2u) << "the 80 px copy is gone; the failure stays as a marker";
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(cache.rasterisations(), 3);
}

TEST(RenderTextureBucket, RoundsToAFewPixels) {
    struct Case {
        float px;
        int bucket;
    } cases[] = {{0, 4},   {-3, 4},     {1, 4},       {5.9f, 4},   {6.1f, 8},
                 {96, 96}, {97.9f, 96}, {98.1f, 100}, {1e6f, 4096}};
    for (const Case& c : cases)
        EXPECT_EQ(eng::TextureCache::bucket(c.px), c.bucket) << c.px;
}

} // namespace

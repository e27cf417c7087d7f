#include "platform/engine/log.h"
#include "platform/render/painter.h"
#include "platform/render/pixel_format.h"
#include "platform/render/text_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Text caches on SDL's software renderer, with a canvas to read a line's pixels back from.
struct RenderTextCache : ::testing::Test {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    eng::Log log;
    void SetUp() override {
        log.set_echo(false);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 512, 128, 32, eng::canvas_pixel_format);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // The line copied one to one onto the cleared canvas: every pixel of the canvas.
    std::vector<Uint32> drawn(const eng::TextCache::Line& line) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_Rect dst{0, 0, line.width, line.height};
        if (line.texture) SDL_RenderCopy(sdl, line.texture, nullptr, &dst);
        SDL_RenderFlush(sdl);
        std::vector<Uint32> pixels;
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                        y * surface->pitch);
            pixels.insert(pixels.end(), row, row + surface->w);
        }
        return pixels;
    }
};

// Lines made ahead, beside other work, are the lines line() makes one at a time: the same
// sizes and pixels, each rendered once (a repeat and an empty line are not rendered), and found
// by line() without rendering again.
TEST_F(RenderTextCache, MakesAheadTheLinesLineWouldMake) {
    const std::vector<eng::TextCache::Wanted> wanted{
        {"SCORE 120", 32}, {"Tap to start", 24}, {"SCORE 120", 32}, {"", 32}, {"Ünïcode", 48}};
    eng::TextCache ahead(sdl, eng::default_font_file()), one_by_one(sdl, eng::default_font_file());
    int meanwhile = 0;
    ahead.make_ahead(wanted, log, [&] { ++meanwhile; });
    EXPECT_EQ(meanwhile, 1);
    EXPECT_EQ(ahead.renderings(), 3);
    for (const auto& [text, px] : wanted) {
        SCOPED_TRACE(text + " at " + std::to_string(px));
        eng::TextCache::Line made = ahead.line(text, px, log);
        eng::TextCache::Line plain = one_by_one.line(text, px, log);
        EXPECT_EQ(made.texture != nullptr, !text.empty());
        EXPECT_EQ(made.width, plain.width);
        EXPECT_EQ(made.height, plain.height);
        EXPECT_EQ(drawn(made), drawn(plain));
    }
    EXPECT_EQ(ahead.renderings(), 3) << "line() rendered again what was made ahead";
    EXPECT_EQ(ahead.line_skip(24, log), one_by_one.line_skip(24, log));

    // Nothing new: only the other work runs.
    ahead.make_ahead(wanted, log, [&] { ++meanwhile; });
    EXPECT_EQ(meanwhile, 2);
    EXPECT_EQ(ahead.renderings(), 3);
    EXPECT_TRUE(log.lines().empty());
}

// A font that cannot be opened is reported once, ahead or not, and its texts are left out; the
// other work still runs.
TEST_F(RenderTextCache, AFontThatCannotBeOpenedAheadIsReportedOnce) {
    eng::TextCache cache(sdl, "/no/such/font.ttf");
    int meanwhile = 0;
    cache.make_ahead({{"SCORE", 32}, {"Tap", 24}}, log, [&] { ++meanwhile; });
    EXPECT_EQ(meanwhile, 1);
    EXPECT_EQ(cache.line("SCORE", 32, log).texture, nullptr);
    EXPECT_EQ(cache.line("Other", 24, log).texture, nullptr);
    cache.make_ahead({{"Again", 40}}, log, [&] { ++meanwhile; });
    EXPECT_EQ(meanwhile, 2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("/no/such/font.ttf"), std::string::npos);
}

} // namespace

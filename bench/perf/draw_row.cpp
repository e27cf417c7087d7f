// Drawing one run-scene frame on SDL's software renderer at 540 x 960, against its floor: a plain
// SDL loop that clears once and copies the same pictures, already rasterised at the size they are
// drawn, to the same places.
#include "bench/perf/perf_game.h"
#include "bench/perf/plain_blend.h"
#include "bench/perf/rows.h"
#include "bench/perf/samples.h"
#include "platform/render/camera.h"
#include "platform/render/draw_order.h"
#include "platform/render/material.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/painter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/collect_ui.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace perf {

namespace {

// Plays the run scene for a fixed number of frames and times three ways of drawing them: the
// game's renderer on an offscreen canvas, a bare SDL loop, and a plain blend over the same areas.
// frame_contents() flattens the world's sprites, then the interface, into one list in drawing
// order. PlainLoop::prepare() finds or makes the texture for each picture and settles the text
// rectangles, and PlainLoop::draw() copies the list. Those two match pictures to textures by
// position, so a list must be prepared before it is drawn. draw_row() prints the renderer's times
// against each of the others.
constexpr int frames_measured = 600;

// One picture as the frame shows it: where, how big, turned how far, tinted how.
struct Placed {
    const eng::Sprite* sprite = nullptr; // or a line of text
    std::string text;
    int font_px = 0;
    // In whole screen pixels and before turning: the angle is applied about its centre when it is
    // drawn.
    SDL_FRect rect{};
    // In degrees, clockwise on the screen, as SDL_RenderCopyExF takes it.
    double angle = 0;
    bool mirrored = false;
    SDL_Color tint{255, 255, 255, 255};
    bool panel = false;
};

// Clamping first keeps an overbright colour from wrapping round in the 8-bit cast: 1.2 gives 255,
// and 0.5 gives 127.5, rounded to 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdl(const eng::Color& c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// What the game's renderer draws this frame, read from the same sources it reads.
std::vector<Placed> frame_contents(PerfGame& game, SDL_Color& background) {
    std::vector<Placed> out;
    eng::Camera* cam = eng::Camera::main(*game.world);
    // Without a camera the list is empty and `background` keeps the caller's value.
    if (!cam) return out;
    background = sdl(cam->backgroundColor);
    eng::Projection view = cam->projection();
    eng::Bounds visible = view.view();
    eng::DrawOrder order;
    for (eng::SpriteRenderer* s : order.update(*game.world, game.renderer.sorting_layers())) {
        std::optional<eng::Bounds> b = s->world_bounds();
        // A sprite with no bounds, or wholly outside the camera's view, costs the plain loop
        // nothing.
        if (!b || !b->overlaps(visible)) continue;
        auto c = s->world_corners();
        for (eng::Vec2& p : c)
            p = view.to_screen(p);
        Placed d;
        d.sprite = s->sprite;
        // Lengths are taken along the edges from corner 0, so a turned sprite keeps its own size
        // instead of that of the larger upright box around it.
        float w = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
        float h = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
        eng::Vec2 mid{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        d.rect = {std::round(mid.x - w / 2), std::round(mid.y - h / 2), std::round(w),
                  std::round(h)};
        // The sign tells which way round the corners run. With c0 (0,0), c1 (10,0), c3 (0,20) it
        // is 200, not mirrored; with c1 at (-10,0) it is -200, mirrored. A sprite flipped top to
        // bottom also comes out negative, and its reversed top edge then gives 180 degrees: a
        // mirror and a half turn make the same picture.
        float cross = (c[1].x - c[0].x) * (c[3].y - c[0].y) - (c[1].y - c[0].y) * (c[3].x - c[0].x);
        d.mirrored = cross < 0;
        // Mirrored, the picture's top edge runs from right to left before it is turned.
        eng::Vec2 top = d.mirrored ? eng::Vec2{c[0].x - c[1].x, c[0].y - c[1].y}
                                   : eng::Vec2{c[1].x - c[0].x, c[1].y - c[0].y};
        d.angle = std::atan2(top.y, top.x) * 180.0 / M_PI;
        // Rounding noise in the corners would otherwise send an upright picture down draw()'s
        // slower turning path.
        if (std::abs(d.angle) < 0.01) d.angle = 0;
        d.tint = sdl(eng::sprite_vertex_color(s->material, s->color));
        out.push_back(d);
    }
    // The interface is appended after the sprites, so it is drawn over them.
    eng::UiDrawList ui;
    eng::collect_ui(*game.world, ui);
    for (const eng::UiDraw& u : ui.items) {
        Placed d;
        d.rect = {std::round(u.rect.x), std::round(u.rect.y), std::round(u.rect.w),
                  std::round(u.rect.h)};
        d.tint = sdl(u.color);
        if (u.kind == eng::UiDraw::Kind::Panel) d.panel = true;
        if (u.kind == eng::UiDraw::Kind::Image) {
            if (!u.sprite) continue;
            d.sprite = u.sprite;
            // The largest size of the sprite's own shape that fits, centred: 100 x 50 in a 200 x
            // 200 box gives k = min(2, 4) = 2, so 200 x 100, moved down by 50. The size checks
            // keep the division from meeting zero.
            if (u.preserve_aspect && u.sprite->width_px > 0 && u.sprite->height_px > 0) {
                float k = std::min(u.rect.w / u.sprite->width_px, u.rect.h / u.sprite->height_px);
                float w = u.sprite->width_px * k, h = u.sprite->height_px * k;
                d.rect = {std::round(u.rect.x + (u.rect.w - w) / 2),
                          std::round(u.rect.y + (u.rect.h - h) / 2), std::round(w), std::round(h)};
            }
        }
        if (u.kind == eng::UiDraw::Kind::Text) {
            d.text = u.text;
            // The rectangle is still the layout box here; prepare() replaces it with the rendered
            // line's size.
            d.font_px = std::max(1, static_cast<int>(std::lround(u.font_size)));
        }
        out.push_back(d);
    }
    return out;
}

// The plain loop: one software renderer on a canvas in SDL's preferred format, every picture made
// beforehand at the size it is drawn.
class PlainLoop {
  public:
    PlainLoop() {
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    // Textures go before their renderer, the renderer before the surface it draws on, and the
    // fonts before TTF_Quit().
    ~PlainLoop() {
        for (auto& [k, t] : textures_)
            SDL_DestroyTexture(t);
        for (auto& [k, f] : fonts_)
            TTF_CloseFont(f);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }

    // Changes the frame as well as the cache: each text rectangle shrinks or grows to its texture,
    // centred on the old one, so that the copy is not scaled.
    void prepare(std::vector<Placed>& frame) {
        textures_of_.clear();
        for (Placed& d : frame) {
            if (d.panel) continue;
            // Size and mirroring are part of the key because they are baked into the pixels. Tint
            // and angle are left out, since draw() applies them, so one texture serves every
            // colour and turn.
            std::string key = d.sprite
                                  ? d.sprite->name + "@" + std::to_string(int(d.rect.w)) + "x" +
                                        std::to_string(int(d.rect.h)) + (d.mirrored ? "m" : "")
                                  : d.text + "@" + std::to_string(d.font_px);
            auto [it, fresh] = textures_.try_emplace(key, nullptr);
            // A picture that could not be made stays in the map as null and is not tried again.
            if (fresh) it->second = make(d);
            if (!d.sprite && it->second) {
                int w = 0, h = 0;
                SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
                d.rect = {std::round(d.rect.x + (d.rect.w - w) / 2),
                          std::round(d.rect.y + (d.rect.h - h) / 2), float(w), float(h)};
            }
            // Nulls are pushed too: draw() needs one entry for each picture that is not a panel.
            textures_of_.push_back(it->second);
        }
    }

    // `frame` must be the list last given to prepare().
    void draw(const std::vector<Placed>& frame, SDL_Color bg) {
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
        size_t t = 0;
        for (const Placed& d : frame) {
            if (d.panel) {
                SDL_SetRenderDrawBlendMode(renderer_, d.tint.a == 255 ? SDL_BLENDMODE_NONE
                                                                      : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, d.tint.r, d.tint.g, d.tint.b, d.tint.a);
                SDL_RenderFillRectF(renderer_, &d.rect);
                continue;
            }
            // The index moves on before the null check, and panels never reach it, which keeps it
            // in step with the entries prepare() pushed.
            SDL_Texture* tex = textures_of_[t++];
            if (!tex) continue;
            // Blending is skipped only when both the pixels and the tint are fully opaque.
            bool blend = !opaque_.count(tex) || d.tint.a != 255;
            SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(tex, d.tint.r, d.tint.g, d.tint.b);
            SDL_SetTextureAlphaMod(tex, d.tint.a);
            if (d.angle == 0)
                SDL_RenderCopyF(renderer_, tex, nullptr, &d.rect);
            else
                SDL_RenderCopyExF(renderer_, tex, nullptr, &d.rect, d.angle, nullptr,
                                  SDL_FLIP_NONE);
        }
        // SDL may queue the copies; flushing makes the drawing happen inside the caller's timed
        // span.
        SDL_RenderFlush(renderer_);
    }

  private:
    // Returns null when the file, font or text gives no surface. The caller caches the result, and
    // the destructor frees it.
    SDL_Texture* make(const Placed& d) {
        SDL_Surface* s = nullptr;
        if (d.sprite) {
            SDL_RWops* rw = SDL_RWFromFile(d.sprite->file.string().c_str(), "rb");
            s = rw ? IMG_LoadSizedSVG_RW(rw, int(d.rect.w), int(d.rect.h)) : nullptr;
            if (rw) SDL_RWclose(rw);
        } else if (!d.text.empty()) {
            auto [it, fresh] = fonts_.try_emplace(d.font_px, nullptr);
            if (fresh)
                it->second = TTF_OpenFont(eng::default_font_file().string().c_str(), d.font_px);
            // Rendered white, so that the colour modulation in draw() yields exactly the tint.
            if (it->second)
                s = TTF_RenderUTF8_Blended(it->second, d.text.c_str(), {255, 255, 255, 255});
        }
        if (!s) return nullptr;
        // The loops below read whole 32-bit pixels with alpha in the top byte, which this format
        // guarantees.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) return nullptr;
        // Mirroring is done once here, row by row, so draw() has only the turn left to apply.
        if (d.mirrored)
            for (int y = 0; y < argb->h; ++y) {
                auto* row =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
                std::reverse(row, row + argb->w);
            }
        // Stops at the first pixel that is not fully opaque.
        bool opaque = true;
        for (int y = 0; y < argb->h && opaque; ++y) {
            auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                        y * argb->pitch);
            for (int x = 0; x < argb->w && opaque; ++x)
                opaque = (row[x] >> 24) == 0xff;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, argb);
        SDL_FreeSurface(argb);
        if (t && opaque) opaque_.insert(t);
        return t;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, SDL_Texture*> textures_;
    std::map<int, TTF_Font*> fonts_;
    // Parallel to the last prepared frame with its panels left out; the textures belong to
    // textures_.
    std::vector<SDL_Texture*> textures_of_;
    std::set<SDL_Texture*> opaque_; // drawn without blending unless tinted translucent
};

} // namespace

int draw_row() {
    PerfGame game(1);
    game.warm_up();
    eng::OffscreenCanvas canvas(eng::default_font_file(), game.log);
    eng::Screen screen{540, 960};
    std::string error;
    eng::UiDrawList ui;
    // Reads `ui` by reference, so the list must be collected again for each frame before the
    // canvas draws.
    eng::PaintFn paint = [&](eng::Painter& p, const eng::Letterbox& box) {
        game.renderer.paint(*game.world, p, box, ui);
    };
    PlainLoop plain;
    PlainBlend limit;
    std::vector<PlainBlend::Area> areas;
    Samples drawn, floor, limit_drawn;
    uint32_t keep = 0;
    size_t sprites = 0;
    for (int i = 0; i < frames_measured; ++i) {
        game.frame();
        ui.clear();
        eng::collect_ui(*game.world, ui);
        SDL_Color bg{};
        std::vector<Placed> contents = frame_contents(game, bg);
        sprites += contents.size();
        plain.prepare(contents);
        // Each is drawn once untimed, so neither pays for making its pictures.
        canvas.draw(screen, paint, error);
        plain.draw(contents, bg);
        // This span includes building the areas as well as blending them.
        Clock::time_point t = Clock::now();
        areas.clear();
        for (const Placed& d : contents)
            areas.push_back({int(d.rect.x), int(d.rect.y), int(d.rect.w), int(d.rect.h),
                             d.panel && d.tint.a == 255});
        // The background is packed as opaque ARGB: 48, 77, 120 becomes 0xff304d78.
        limit.draw(areas, 0xff000000u | bg.r << 16 | bg.g << 8 | bg.b);
        limit_drawn.add(micros_since(t));
        keep += limit.sample();
        // In turns, so that neither always follows the other.
        for (int turn = 0; turn < 2; ++turn) {
            Clock::time_point t0 = Clock::now();
            // On even frames the game's renderer goes first, on odd ones the plain loop: i = 1,
            // turn = 0 sums to 1, so the plain loop draws.
            if ((turn + i) % 2 == 0) {
                if (!canvas.draw(screen, paint, error)) {
                    std::fprintf(stderr, "draw: %s\n", error.c_str());
                    return 1;
                }
                drawn.add(micros_since(t0));
            } else {
                plain.draw(contents, bg);
                floor.add(micros_since(t0));
            }
        }
    }
    print_row("draw", drawn, floor, "us");
    print_row("draw-limit", drawn, limit_drawn, "us");
    // The picture count covers sprites, panels and lines of text, averaged over the frames.
    // Printing a bit of `keep` gives the sampled pixels a use.
    std::fprintf(stderr, "draw: %.1f pictures, %.2f Mpx a frame (%u)\n",
                 double(sprites) / frames_measured, double(limit.pixels()) / frames_measured / 1e6,
                 keep & 1u);
    return 0;
}

} // namespace perf

#pragma once

#include "platform/engine/math.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_cache.h"
#include "platform/render/ui_draw_list.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Color;
struct SDL_Renderer;

namespace eng {

class Log;
struct Sprite;

std::filesystem::path default_font_file();

// What a sprite_quad() call draws, where and how tinted.
struct SpriteOnQuad {
    const Sprite* sprite = nullptr;
    std::array<Vec2, 4> corners;
    Color vertex_color;
};
// What an image() call draws, and where.
struct ImageInRect {
    const Sprite* sprite = nullptr;
    ScreenRect rect;
    bool preserve_aspect = false;
};

// Drawing primitives on one SDL renderer, in its output pixels, with the texture and text caches
// that belong to it. Knows nothing of scenes: the Renderer decides what goes where.
class Painter {
  public:
    Painter(SDL_Renderer* renderer, std::filesystem::path font_file, Log& log);

    SDL_Renderer* sdl() const { return renderer_; }
    void clear(const Color& c);
    void fill_rect(const ScreenRect& r, const Color& c);
    // Limits drawing to `r`; null lifts the limit.
    void clip(const ScreenRect* r);
    // A sprite on any quad: corners are where the picture's top left, top right, bottom right and
    // bottom left land. Rasterised at the quad's size.
    void sprite_quad(const Sprite& sprite, const std::array<Vec2, 4>& corners,
                     const Color& vertex_color);
    void image(const Sprite& sprite, const ScreenRect& r, const Color& tint, bool preserve_aspect);
    // Makes, side by side, the pictures that these sprite_quad() and image() calls will need, so
    // a frame that shows many new pictures (the first one) does not make them one by one. The
    // first time, it also draws a little of every kind, which the frame's clear is to cover, and
    // renders the texts meanwhile (`texts`, a text and its size as text() is given them, are
    // read only then).
    void make_ahead(const std::vector<SpriteOnQuad>& quads, const std::vector<ImageInRect>& images,
                    const std::vector<std::pair<const std::string*, float>>& texts = {});
    // True until the first make_ahead(): the one that takes texts.
    bool first_frame() const { return !warmed_up_; }
    void convex_polygon(const std::vector<Vec2>& outline, const Color& c);
    void panel(const ScreenRect& r, float corner_radius, const Color& c);
    // Lines split at line feeds, centred as a block in the rect's height, aligned across it.
    void text(const std::string& text, float px, const Color& c, const ScreenRect& r,
              TextAlign align);
    // Called once per drawn frame: frees what has not been drawn for a while.
    void end_frame();

    TextureCache& textures() { return textures_; }

  private:
    // A rasterised picture centred at `centre`, turned `angle` degrees clockwise, blended only
    // when it or its tint lets the canvas through.
    void copy(const CachedTexture& t, Vec2 centre, double angle, const SDL_Color& tint);
    void warm_up();

    SDL_Renderer* renderer_;
    Log& log_;
    TextureCache textures_;
    TextCache texts_;
    bool warmed_up_ = false;
    // A panel's rows, kept from one panel to the next so that a frame makes no allocation.
    std::vector<ScreenRect> panel_rows_;
};

} // namespace eng

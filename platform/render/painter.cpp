#include "platform/render/painter.h"

#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "platform/render/pixel_format.h"
#include "platform/render/rounded_rect.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace eng {

namespace {

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdl_color(const Color& c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// How a sprite lands on a quad: the picture's size along the quad's edges, whether it is
// mirrored, and how far it is turned. With y down the screen, the top edge turns clockwise into
// the left one unless mirrored; a mirrored picture's top edge runs right to left before it is
// turned.
struct QuadFit {
    float width = 0, height = 0;
    bool mirrored = false;
    double angle = 0;
    bool drawn() const { return width >= 0.5f && height >= 0.5f; }
};

QuadFit fit_quad(const std::array<Vec2, 4>& corners) {
    Vec2 top{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
    Vec2 side{corners[3].x - corners[0].x, corners[3].y - corners[0].y};
    QuadFit fit;
    fit.width = std::hypot(top.x, top.y);
    fit.height = std::hypot(side.x, side.y);
    fit.mirrored = top.x * side.y - top.y * side.x < 0;
    if (fit.mirrored) top = {-top.x, -top.y};
    fit.angle = std::atan2(top.y, top.x) * 180.0 / M_PI;
    if (std::abs(fit.angle) < 0.01) fit.angle = 0;
    return fit;
}

// Where an interface image is drawn in `r`: all of it, or as large as fits at the picture's own
// proportions, centred; nothing when that is less than half a pixel across.
std::optional<ScreenRect> image_area(const Sprite& sprite, const ScreenRect& r,
                                     bool preserve_aspect) {
    ScreenRect at = r;
    if (preserve_aspect && sprite.width_px > 0 && sprite.height_px > 0) {
        float scale = std::min(r.w / sprite.width_px, r.h / sprite.height_px);
        at.w = sprite.width_px * scale;
        at.h = sprite.height_px * scale;
        at.x = r.x + (r.w - at.w) * 0.5f;
        at.y = r.y + (r.h - at.h) * 0.5f;
    }
    if (at.w < 0.5f || at.h < 0.5f) return std::nullopt;
    return at;
}

// The whole-pixel size a text is rendered at.
int text_size(float px) {
    return std::max(1, static_cast<int>(std::lround(px)));
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    if (lines.empty() || text.back() == '\n') lines.emplace_back();
    return lines;
}

} // namespace

std::filesystem::path default_font_file() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

Painter::Painter(SDL_Renderer* renderer, std::filesystem::path font_file, Log& log)
    : renderer_(renderer), log_(log), textures_(renderer), texts_(renderer, std::move(font_file)) {}

void Painter::clear(const Color& c) {
    SDL_Color s = sdl_color(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, 255);
    SDL_RenderClear(renderer_);
}

void Painter::fill_rect(const ScreenRect& r, const Color& c) {
    SDL_Color s = sdl_color(c);
    // An opaque fill writes the pixels; only a see-through one needs to read them.
    SDL_SetRenderDrawBlendMode(renderer_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &f);
}

void Painter::clip(const ScreenRect* r) {
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect{static_cast<int>(std::lround(r->x)), static_cast<int>(std::lround(r->y)),
                  static_cast<int>(std::lround(r->w)), static_cast<int>(std::lround(r->h))};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void Painter::copy(const CachedTexture& t, Vec2 centre, double angle, const SDL_Color& tint) {
    bool blend = !t.opaque || tint.a != 255;
    SDL_SetTextureBlendMode(t.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t.texture, tint.a);
    // On whole pixels, at the texture's own size: SDL copies it one to one.
    SDL_FRect dst{std::round(centre.x - t.width * 0.5f), std::round(centre.y - t.height * 0.5f),
                  float(t.width), float(t.height)};
    if (angle == 0)
        SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

void Painter::sprite_quad(const Sprite& sprite, const std::array<Vec2, 4>& corners,
                          const Color& vertex_color) {
    QuadFit fit = fit_quad(corners);
    if (!fit.drawn()) return;
    const CachedTexture& t = textures_.get(sprite, fit.width, fit.height, fit.mirrored, log_);
    if (!t.texture) return;
    Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    copy(t, centre, fit.angle, sdl_color(vertex_color));
}

void Painter::image(const Sprite& sprite, const ScreenRect& r, const Color& tint,
                    bool preserve_aspect) {
    std::optional<ScreenRect> at = image_area(sprite, r, preserve_aspect);
    if (!at) return;
    const CachedTexture& t = textures_.get(sprite, at->w, at->h, false, log_);
    if (!t.texture) return;
    copy(t, {at->x + at->w * 0.5f, at->y + at->h * 0.5f}, 0, sdl_color(tint));
}

void Painter::make_ahead(const std::vector<SpriteOnQuad>& quads,
                         const std::vector<ImageInRect>& images,
                         const std::vector<std::pair<const std::string*, float>>& texts) {
    std::vector<TextureCache::Wanted> wanted;
    for (const SpriteOnQuad& q : quads) {
        QuadFit fit = fit_quad(q.corners);
        if (fit.drawn()) wanted.push_back({q.sprite, fit.width, fit.height, fit.mirrored});
    }
    for (const ImageInRect& i : images) {
        if (auto at = image_area(*i.sprite, i.rect, i.preserve_aspect))
            wanted.push_back({i.sprite, at->w, at->h, false});
    }
    if (warmed_up_) {
        textures_.make_ahead(wanted, log_);
        return;
    }
    warmed_up_ = true;
    std::vector<TextCache::Wanted> lines;
    for (const auto& [text, px] : texts)
        for (std::string& line : split_lines(*text))
            lines.emplace_back(std::move(line), text_size(px));
    texts_.make_ahead(lines, log_,
                      [&] { textures_.make_ahead(wanted, log_, [this] { warm_up(); }); });
}

// A graphics driver may prepare each way of drawing (a fill or a texture, blended or not, sampled
// smoothly or not) when it is first asked for; a software one compiles code for each, which would
// hold up the first frame. Asked here, while that frame's pictures are being made.
void Painter::warm_up() {
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, canvas_pixel_format);
    if (!white) return;
    SDL_FillRect(white, nullptr, 0xffffffffu);
    SDL_Texture* smooth = SDL_CreateTextureFromSurface(renderer_, white);
    SDL_Texture* sharp = SDL_CreateTextureFromSurface(renderer_, white);
    SDL_FreeSurface(white);
    if (smooth) SDL_SetTextureScaleMode(smooth, SDL_ScaleModeLinear);
    SDL_FRect at{0, 0, 8, 8};
    SDL_Vertex corner[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                            {{8, 0}, {255, 255, 255, 255}, {0, 0}},
                            {{0, 8}, {255, 255, 255, 255}, {0, 0}}};
    // The frame draws within the screen's area, so clipped; the interface's texts are sampled
    // sharply and always blended.
    const ScreenRect limit{0, 0, 4, 4};
    clip(&limit);
    for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
        SDL_RenderFillRectF(renderer_, &at);
        SDL_RenderGeometry(renderer_, nullptr, corner, 3, nullptr, 0);
        if (smooth) {
            SDL_SetTextureBlendMode(smooth, mode);
            SDL_RenderCopyF(renderer_, smooth, nullptr, &at);
        }
    }
    if (sharp) {
        SDL_SetTextureBlendMode(sharp, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer_, sharp, nullptr, &at);
    }
    clip(nullptr);
    SDL_RenderFlush(renderer_); // to the driver now, not with the frame
    if (smooth) SDL_DestroyTexture(smooth);
    if (sharp) SDL_DestroyTexture(sharp);
}

void Painter::convex_polygon(const std::vector<Vec2>& outline, const Color& c) {
    if (outline.size() < 3) return;
    Vec2 centre;
    for (const Vec2& p : outline)
        centre = {centre.x + p.x, centre.y + p.y};
    centre = {centre.x / outline.size(), centre.y / outline.size()};
    SDL_Color col = sdl_color(c);
    SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> v;
    v.reserve(outline.size() + 1);
    v.push_back({{centre.x, centre.y}, col, {0, 0}});
    for (const Vec2& p : outline)
        v.push_back({{p.x, p.y}, col, {0, 0}});
    std::vector<int> indices;
    int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        indices.push_back(0);
        indices.push_back(1 + i);
        indices.push_back(1 + (i + 1) % n);
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Painter::panel(const ScreenRect& r, float corner_radius, const Color& c) {
    if (corner_radius <= 0) {
        fill_rect(r, c);
        return;
    }
    rounded_rect_rows(r, corner_radius, panel_rows_);
    SDL_Color s = sdl_color(c);
    SDL_SetRenderDrawBlendMode(renderer_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    // Handed over a batch at a time, from a buffer of the stack's.
    std::array<SDL_FRect, 64> batch;
    for (size_t from = 0; from < panel_rows_.size(); from += batch.size()) {
        size_t n = std::min(batch.size(), panel_rows_.size() - from);
        for (size_t i = 0; i < n; ++i) {
            const ScreenRect& row = panel_rows_[from + i];
            batch[i] = {row.x, row.y, row.w, row.h};
        }
        SDL_RenderFillRectsF(renderer_, batch.data(), static_cast<int>(n));
    }
}

void Painter::text(const std::string& text, float px, const Color& c, const ScreenRect& r,
                   TextAlign align) {
    int size = text_size(px);
    std::vector<std::string> lines = split_lines(text);
    int skip = texts_.line_skip(size, log_);
    if (skip <= 0) return;
    float y = r.y + (r.h - skip * static_cast<float>(lines.size())) * 0.5f;
    SDL_Color col = sdl_color(c);
    for (const std::string& l : lines) {
        TextCache::Line line = texts_.line(l, size, log_);
        if (line.texture) {
            float x = align == TextAlign::Left    ? r.x
                      : align == TextAlign::Right ? r.x + r.w - line.width
                                                  : r.x + (r.w - line.width) * 0.5f;
            SDL_SetTextureColorMod(line.texture, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(line.texture, col.a);
            SDL_FRect dst{x, y, float(line.width), float(line.height)};
            SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
        }
        y += skip;
    }
}

void Painter::end_frame() {
    textures_.end_frame();
    texts_.end_frame();
}

} // namespace eng

/*
 * Rasterises a sprite's SVG file once and keeps only its alpha bytes, which the two queries then
 * read. Both convert between pixels, with y down from the top left, and sprite units, with y up
 * from the centre, so their formulas must stay inverse to each other.
 */
#include "platform/render/sprite_alpha.h"

#include "platform/engine/assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>

namespace eng {

std::optional<SpriteAlpha> SpriteAlpha::load(const Sprite& sprite, std::string& error) {
    int w = static_cast<int>(std::lround(sprite.width_px));
    int h = static_cast<int>(std::lround(sprite.height_px));
    SDL_RWops* rw = SDL_RWFromFile(sprite.file.string().c_str(), "rb");
    if (!rw) {
        error = "cannot open " + sprite.file.string() + ": " + SDL_GetError();
        return std::nullopt;
    }
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    // The loader leaves the stream open, so it is closed here before the result is checked, on
    // success and failure alike.
    SDL_RWclose(rw);
    if (!raw) {
        error = "cannot rasterise " + sprite.file.string() + ": " + IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        error = std::string("cannot read the pixels: ") + SDL_GetError();
        return std::nullopt;
    }
    SpriteAlpha a;
    a.width_ = rgba->w;
    a.height_ = rgba->h;
    // Rescaled so that rounding the pixel size leaves the width in units unchanged: 100.4 px at
    // 100 per unit, rasterised 100 wide, gives about 99.6 per unit.
    a.pixels_per_unit_ = sprite.pixels_per_unit * static_cast<float>(rgba->w) / sprite.width_px;
    a.alpha_.resize(static_cast<size_t>(a.width_) * static_cast<size_t>(a.height_));
    SDL_LockSurface(rgba);
    for (int y = 0; y < a.height_; ++y) {
        // Rows are stepped by pitch, which may be larger than width * 4. In RGBA32 the alpha is
        // the fourth byte on any byte order.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < a.width_; ++x)
            a.alpha_[static_cast<size_t>(y * a.width_ + x)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return a;
}

float SpriteAlpha::at(Vec2 local) const {
    // Floor, not a plain cast, which would pull -0.1 up to pixel 0 and count a point just outside
    // as inside.
    int x = static_cast<int>(std::floor(local.x * pixels_per_unit_ + width_ / 2.0f));
    int y = static_cast<int>(std::floor(height_ / 2.0f - local.y * pixels_per_unit_));
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return alpha_[static_cast<size_t>(y * width_ + x)] / 255.0f;
}

std::optional<Bounds> SpriteAlpha::opaque_box(float threshold) const {
    // Starts inverted; max_x still at -1 after the scan means no pixel qualified.
    int min_x = width_, min_y = height_, max_x = -1, max_y = -1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (alpha_[static_cast<size_t>(y * width_ + x)] / 255.0f < threshold) continue;
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
            min_y = std::min(min_y, y);
            max_y = std::max(max_y, y);
        }
    if (max_x < 0) return std::nullopt;
    auto to_x = [&](int px) { return (px - width_ / 2.0f) / pixels_per_unit_; };
    auto to_y = [&](int py) { return (height_ / 2.0f - py) / pixels_per_unit_; };
    // The + 1 takes in the far edge of the last pixel: in a picture 4 wide at 100 per unit, pixel
    // 1 alone spans -0.01 to 0. The largest row gives the lower y, as y flips.
    return Bounds{{to_x(min_x), to_y(max_y + 1)}, {to_x(max_x + 1), to_y(min_y)}};
}

} // namespace eng

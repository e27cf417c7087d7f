#include "platform/render/texture_cache.h"

#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "platform/render/pixel_format.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace eng {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The part of a raster that holds the picture: the SVG keeps its proportions, fitting inside the
// size asked, and its last row or column may be a rounding's worth of nothing.
SDL_Rect picture_area(const Sprite& sprite, const SDL_Surface& raw, int w, int h) {
    if (!(sprite.width_px > 0 && sprite.height_px > 0)) return {0, 0, raw.w, raw.h};
    float scale = std::min(w / sprite.width_px, h / sprite.height_px);
    int pw = static_cast<int>(std::lround(sprite.width_px * scale));
    int ph = static_cast<int>(std::lround(sprite.height_px * scale));
    return {0, 0, std::clamp(pw, 1, raw.w), std::clamp(ph, 1, raw.h)};
}

// The picture rasterised to fill exactly `w` x `h` pixels: stretched once, here, out of its
// proportions when the drawn size asks for that.
SurfacePtr load_exact(const Sprite& sprite, int w, int h, Log& log) {
    SDL_RWops* rw = SDL_RWFromFile(sprite.file.string().c_str(), "rb");
    if (!rw) {
        log.error("sprite '" + sprite.name + "': cannot open " + sprite.file.string() + ": " +
                  SDL_GetError());
        return nullptr;
    }
    SurfacePtr loaded(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (!loaded) {
        log.error("sprite '" + sprite.name + "': cannot rasterise " + sprite.file.string() + ": " +
                  IMG_GetError());
        return nullptr;
    }
    SurfacePtr raw(SDL_ConvertSurfaceFormat(loaded.get(), canvas_pixel_format, 0));
    if (!raw || (raw->w == w && raw->h == h)) return raw;
    SDL_Rect area = picture_area(sprite, *raw, w, h);
    SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, canvas_pixel_format));
    if (!exact || SDL_SoftStretchLinear(raw.get(), &area, exact.get(), nullptr) != 0) {
        log.error("sprite '" + sprite.name + "': cannot size the picture: " + SDL_GetError());
        return nullptr;
    }
    return exact;
}

void mirror(SDL_Surface& s) {
    for (int y = 0; y < s.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch);
        std::reverse(row, row + s.w);
    }
}

bool opaque(const SDL_Surface& s) {
    for (int y = 0; y < s.h; ++y) {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if ((row[x] & 0xff000000u) != 0xff000000u) return false;
    }
    return true;
}

CachedTexture rasterise(SDL_Renderer* renderer, const Sprite& sprite, int w, int h, bool mirrored,
                        Log& log) {
    SurfacePtr picture = load_exact(sprite, w, h, log);
    if (!picture) return {};
    if (mirrored) mirror(*picture);
    CachedTexture made;
    made.texture = SDL_CreateTextureFromSurface(renderer, picture.get());
    if (!made.texture) {
        log.error("sprite '" + sprite.name + "': cannot make a texture: " + SDL_GetError());
        return {};
    }
    made.width = picture->w;
    made.height = picture->h;
    made.opaque = opaque(*picture);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
    return made;
}

} // namespace

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.made.texture) SDL_DestroyTexture(e.made.texture);
}

int TextureCache::pixels(float px) {
    if (!(px > 0)) return 1;
    return std::clamp(static_cast<int>(std::lround(px)), 1, max_px);
}

const CachedTexture& TextureCache::get(const Sprite& sprite, float width_px, float height_px,
                                       bool mirrored, Log& log) {
    Key key{&sprite, pixels(width_px), pixels(height_px), mirrored};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        ++rasterisations_;
        auto [w, h] = std::pair{std::get<1>(key), std::get<2>(key)};
        it = entries_.emplace(key, Entry{rasterise(renderer_, sprite, w, h, mirrored, log), frame_})
                 .first;
    }
    it->second.last_used = frame_;
    return it->second.made;
}

void TextureCache::end_frame(uint64_t keep_frames) {
    ++frame_;
    if (frame_ < keep_frames) return;
    // A failed load stays as a marker, so its error is reported once.
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (!e.made.texture || frame_ - e.last_used <= keep_frames) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(e.made.texture);
        it = entries_.erase(it);
    }
}

} // namespace eng

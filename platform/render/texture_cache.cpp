#include "platform/render/texture_cache.h"

#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "platform/engine/side_by_side.h"
#include "platform/render/pixel_format.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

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
// proportions when the drawn size asks for that. Touches no renderer and no log, so that pictures
// can be made side by side; a failure says why in `error`.
SurfacePtr load_exact(const Sprite& sprite, int w, int h, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(sprite.file.string().c_str(), "rb");
    if (!rw) {
        error = "cannot open " + sprite.file.string() + ": " + SDL_GetError();
        return nullptr;
    }
    SurfacePtr loaded(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (!loaded) {
        error = "cannot rasterise " + sprite.file.string() + ": " + IMG_GetError();
        return nullptr;
    }
    SurfacePtr raw(SDL_ConvertSurfaceFormat(loaded.get(), canvas_pixel_format, 0));
    if (!raw || (raw->w == w && raw->h == h)) return raw;
    SDL_Rect area = picture_area(sprite, *raw, w, h);
    SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, canvas_pixel_format));
    if (!exact || SDL_SoftStretchLinear(raw.get(), &area, exact.get(), nullptr) != 0) {
        error = std::string("cannot size the picture: ") + SDL_GetError();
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

// A sprite's pixels at one drawn size, made away from the renderer, or why there are none.
struct Raster {
    SurfacePtr picture;
    bool opaque = false;
    std::string error;
};

Raster rasterise(const Sprite& sprite, int w, int h, bool mirrored) {
    Raster r;
    r.picture = load_exact(sprite, w, h, r.error);
    if (!r.picture) return r;
    if (mirrored) mirror(*r.picture);
    r.opaque = opaque(*r.picture);
    return r;
}

CachedTexture upload(SDL_Renderer* renderer, const Sprite& sprite, const Raster& raster, Log& log) {
    if (!raster.picture) {
        log.error("sprite '" + sprite.name + "': " + raster.error);
        return {};
    }
    const SDL_Surface& picture = *raster.picture;
    CachedTexture made;
    made.texture = SDL_CreateTextureFromSurface(renderer, raster.picture.get());
    if (!made.texture) {
        log.error("sprite '" + sprite.name + "': cannot make a texture: " + SDL_GetError());
        return {};
    }
    made.width = picture.w;
    made.height = picture.h;
    made.opaque = raster.opaque;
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

TextureCache::Key TextureCache::key_of(const Sprite& sprite, float width_px, float height_px,
                                       bool mirrored) {
    return {&sprite, pixels(width_px), pixels(height_px), mirrored};
}

TextureCache::Entry& TextureCache::add(const Key& key, CachedTexture made) {
    ++rasterisations_;
    return entries_.emplace(key, Entry{made, frame_}).first->second;
}

const CachedTexture& TextureCache::get(const Sprite& sprite, float width_px, float height_px,
                                       bool mirrored, Log& log) {
    Key key = key_of(sprite, width_px, height_px, mirrored);
    auto it = entries_.find(key);
    Entry& e =
        it != entries_.end()
            ? it->second
            : add(key,
                  upload(renderer_, sprite,
                         rasterise(sprite, std::get<1>(key), std::get<2>(key), mirrored), log));
    e.last_used = frame_;
    return e.made;
}

void TextureCache::make_ahead(const std::vector<Wanted>& wanted, Log& log) {
    std::vector<Key> missing;
    std::set<Key> seen;
    for (const Wanted& w : wanted) {
        Key key = key_of(*w.sprite, w.width_px, w.height_px, w.mirrored);
        if (!entries_.count(key) && seen.insert(key).second) missing.push_back(key);
    }
    // As on most frames: sharing out no work would still count the cores, which reads a file.
    if (missing.empty()) return;
    std::vector<size_t> areas;
    for (auto& [sprite, w, h, mirrored] : missing)
        areas.push_back(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::vector<size_t> by_size = largest_first(areas);
    std::vector<Raster> made(missing.size());
    // SDL keeps a thread's error text in storage it frees by itself only for threads of its own.
    run_side_by_side(
        missing.size(),
        [&](size_t job) {
            auto& [sprite, w, h, mirrored] = missing[by_size[job]];
            made[by_size[job]] = rasterise(*sprite, w, h, mirrored);
        },
        SDL_TLSCleanup);
    // In the order asked, so that the log reads the same however the threads ran.
    for (size_t i = 0; i < missing.size(); ++i)
        add(missing[i], upload(renderer_, *std::get<0>(missing[i]), made[i], log));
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

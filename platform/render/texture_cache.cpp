#include "platform/render/texture_cache.h"

#include "platform/engine/assets.h"
#include "platform/engine/log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace eng {

namespace {

SDL_Texture* rasterise(SDL_Renderer* renderer, const Sprite& sprite, int w, int h, Log& log) {
    SDL_RWops* rw = SDL_RWFromFile(sprite.file.string().c_str(), "rb");
    if (!rw) {
        log.error("sprite '" + sprite.name + "': cannot open " + sprite.file.string() + ": " +
                  SDL_GetError());
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!surface) {
        log.error("sprite '" + sprite.name + "': cannot rasterise " + sprite.file.string() + ": " +
                  IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        log.error("sprite '" + sprite.name + "': cannot make a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

} // namespace

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

int TextureCache::bucket(float px) {
    if (!(px > 0)) return bucket_px;
    int b = static_cast<int>(std::lround(px / bucket_px)) * bucket_px;
    return std::clamp(b, bucket_px, max_px);
}

SDL_Texture* TextureCache::get(const Sprite& sprite, float width_px, float height_px, Log& log) {
    Key key{&sprite, bucket(width_px), bucket(height_px)};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        ++rasterisations_;
        Entry e{rasterise(renderer_, sprite, std::get<1>(key), std::get<2>(key), log), frame_};
        it = entries_.emplace(key, e).first;
    }
    it->second.last_used = frame_;
    return it->second.texture;
}

void TextureCache::end_frame(uint64_t keep_frames) {
    ++frame_;
    if (frame_ < keep_frames) return;
    // A failed load stays as a marker, so its error is reported once.
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (!e.texture || frame_ - e.last_used <= keep_frames) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(e.texture);
        it = entries_.erase(it);
    }
}

} // namespace eng

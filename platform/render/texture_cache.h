#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Log;
struct Sprite;

// Sprites rasterised from their SVG files at the pixel size they are drawn, rounded to a small
// bucket so that a slowly growing sprite is not rasterised every frame. Textures belong to one
// SDL renderer; one not drawn for a while is freed. A file that fails to load is reported once
// and drawn as nothing.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    static constexpr int bucket_px = 4;
    static constexpr int max_px = 4096;
    static int bucket(float px);

    SDL_Texture* get(const Sprite& sprite, float width_px, float height_px, Log& log);
    // Frees what has not been drawn in the last `keep_frames` frames.
    void end_frame(uint64_t keep_frames = 300);

    size_t size() const { return entries_.size(); }
    int rasterisations() const { return rasterisations_; }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t last_used = 0;
    };
    using Key = std::tuple<const Sprite*, int, int>;

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    uint64_t frame_ = 0;
    int rasterisations_ = 0;
};

} // namespace eng

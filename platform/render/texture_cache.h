#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Log;
struct Sprite;

// A sprite rasterised for one drawn size: `width` x `height` pixels exactly, mirrored left to right
// when asked, so the renderer copies it one to one. `opaque` when no pixel lets the canvas through.
struct CachedTexture {
    SDL_Texture* texture = nullptr; // none when the file failed to load
    int width = 0, height = 0;
    bool opaque = false;
};

// Sprites rasterised from their SVG files at the whole-pixel size they are drawn (a sprite drawn at
// a new size gets its own copy), in the pixel format SDL's software blits are fastest with.
// Textures belong to one SDL renderer; one not drawn for a while is freed. A file that fails to
// load is reported once and drawn as nothing. The pictures a frame is about to draw can be made
// ahead, side by side on worker threads; the textures themselves are made on the calling thread.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    static constexpr int max_px = 4096;
    // The whole-pixel size a drawn size is rasterised at.
    static int pixels(float px);

    // A sprite at a drawn size, as get() is asked for it.
    struct Wanted {
        const Sprite* sprite = nullptr;
        float width_px = 0, height_px = 0;
        bool mirrored = false;
    };

    const CachedTexture& get(const Sprite& sprite, float width_px, float height_px, bool mirrored,
                             Log& log);
    // Makes those of `wanted` that get() would have to rasterise, several at once, so that the
    // get() calls which follow find them; the same pictures as get() would make. `meanwhile`,
    // when given, runs on the calling thread while they are made (it must not throw).
    void make_ahead(const std::vector<Wanted>& wanted, Log& log,
                    const std::function<void()>& meanwhile = {});
    // Frees what has not been drawn in the last `keep_frames` frames.
    void end_frame(uint64_t keep_frames = 300);

    size_t size() const { return entries_.size(); }
    int rasterisations() const { return rasterisations_; }

  private:
    struct Entry {
        CachedTexture made;
        uint64_t last_used = 0;
    };
    using Key = std::tuple<const Sprite*, int, int, bool>;

    static Key key_of(const Sprite& sprite, float width_px, float height_px, bool mirrored);
    Entry& add(const Key& key, CachedTexture made);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    uint64_t frame_ = 0;
    int rasterisations_ = 0;
};

} // namespace eng

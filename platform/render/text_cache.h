#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class Log;

// Lines of text rendered white with one font at a pixel size, as textures on one SDL renderer;
// the drawer tints them. A line not drawn for a while is freed, so a changing counter does not
// pile up textures.
class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, std::filesystem::path font_file);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Line {
        SDL_Texture* texture = nullptr; // none for an empty line or a failure
        int width = 0, height = 0;
    };
    Line line(const std::string& text, int px, Log& log);
    // A line of text at a pixel size, as line() is asked for it.
    using Wanted = std::pair<std::string, int>;
    // Renders those of `wanted` that line() would have to, as it would, on a thread of its own
    // while `meanwhile` runs on the calling one (it must not throw and must not use this cache);
    // their textures are made on the calling thread after.
    void make_ahead(const std::vector<Wanted>& wanted, Log& log,
                    const std::function<void()>& meanwhile);
    // The distance between two baselines at this size; 0 when the font cannot be opened.
    int line_skip(int px, Log& log);
    void end_frame(uint64_t keep_frames = 120);
    // How many lines have been rendered, one at a time or ahead.
    int renderings() const { return renderings_; }

  private:
    TTF_Font* font(int px, Log& log);
    void font_failed(const std::string& why, Log& log);
    // The line's texture, made from its rendering (which it frees); none for a failed one.
    Line upload(SDL_Surface* rendered);

    struct Entry {
        Line line;
        uint64_t last_used = 0;
    };
    SDL_Renderer* renderer_;
    std::filesystem::path font_file_;
    bool ttf_ready_ = false;
    bool font_failed_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<std::string, int>, Entry> lines_;
    uint64_t frame_ = 0;
    int renderings_ = 0;
};

} // namespace eng

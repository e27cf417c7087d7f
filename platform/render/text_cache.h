#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

struct SDL_Renderer;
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
    // The distance between two baselines at this size; 0 when the font cannot be opened.
    int line_skip(int px, Log& log);
    void end_frame(uint64_t keep_frames = 120);

  private:
    TTF_Font* font(int px, Log& log);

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
};

} // namespace eng

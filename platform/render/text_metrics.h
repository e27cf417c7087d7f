#pragma once

#include <filesystem>
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// The interface face's real measures, as the renderer will draw it: the width of a line and the
// distance between baselines at a pixel size. For checks of a layout, which must not guess.
class TextMetrics {
  public:
    explicit TextMetrics(std::filesystem::path font_file);
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    // False when the font cannot be opened; every measure is then 0.
    bool ready() const { return ready_; }
    // The width in pixels of one line (no line feeds) at `px`, rounded as the renderer rounds.
    int line_width(const std::string& line, float px);
    int line_skip(float px);

  private:
    TTF_Font* font(float px);

    std::filesystem::path font_file_;
    bool ttf_ready_ = false;
    bool ready_ = false;
    std::map<int, TTF_Font*> fonts_;
};

} // namespace eng

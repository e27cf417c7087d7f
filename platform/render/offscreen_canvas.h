#pragma once

#include "platform/engine/input.h"
#include "platform/render/letterbox.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class Log;
class Painter;

using PaintFn = std::function<void(Painter&, const Letterbox&)>;

// A picture of the logical screen in memory, drawn by SDL's software renderer: no window and no
// video device needed. Made again when the logical screen changes size.
class OffscreenCanvas {
  public:
    OffscreenCanvas(std::filesystem::path font_file, Log& log);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Draws a frame at the logical size; false, with `error` set, when no canvas can be made.
    bool draw(const Screen& screen, const PaintFn& paint, std::string& error);
    // Writes the last frame drawn as a PNG.
    bool save_png(const std::filesystem::path& file, std::string& error) const;
    SDL_Surface* surface() const { return surface_; }

  private:
    bool make(const Screen& screen, std::string& error);
    void release();

    std::filesystem::path font_file_;
    Log& log_;
    Screen size_{0, 0};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
};

} // namespace eng

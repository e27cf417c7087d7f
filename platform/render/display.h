#pragma once

#include "platform/engine/input.h"
#include "platform/render/offscreen_canvas.h"

#include <filesystem>
#include <string>

namespace eng {

class Log;

// What the platform's events asked of the program's loop.
struct PumpResult {
    bool quit = false;
    bool minimised = false; // the loop waits (wait_for_event) until the window is back
};

// Where frames go: a window, or nowhere (headless). Both write screenshots through the same
// offscreen canvas and the same drawing code, so the same frame gives the same picture.
class Display {
  public:
    Display(std::filesystem::path font_file, Log& log) : offscreen_(std::move(font_file), log) {}
    virtual ~Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Whether the player sees frames, so each frame must be drawn.
    virtual bool shows_frames() const = 0;
    // Reads the platform's events into `input`, pointer positions in logical screen pixels.
    virtual PumpResult pump(Input& input, const Screen& screen) = 0;
    // Blocks until an event is waiting (while minimised).
    virtual void wait_for_event() = 0;
    // Portrait 540 x portrait_height() or landscape 960 x 540; reshapes the window, if any, to
    // match.
    virtual void set_orientation(bool landscape, Screen& screen) = 0;
    // How tall the portrait screen is: 960, or more on a page taller than 9:16.
    int portrait_height() const { return portrait_height_; }
    void set_portrait_height(int height) { portrait_height_ = height; }
    // Draws one frame for the player.
    virtual void show(const Screen& screen, const PaintFn& paint) = 0;

    // Draws the frame at the logical screen size and writes it as a PNG.
    bool screenshot(const Screen& screen, const PaintFn& paint, const std::filesystem::path& file,
                    std::string& error) {
        return offscreen_.draw(screen, paint, error) && offscreen_.save_png(file, error);
    }

  protected:
    Screen screen_for(bool landscape) const {
        return landscape ? Screen{960, 540} : Screen{540, portrait_height_};
    }

  private:
    OffscreenCanvas offscreen_;
    int portrait_height_ = 960;
};

} // namespace eng

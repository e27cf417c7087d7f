#pragma once

#include "platform/render/display.h"
#include "platform/render/event_translator.h"
#include "platform/render/painter.h"

#include <map>

struct SDL_Window;
struct SDL_Renderer;
typedef struct _SDL_GameController SDL_GameController;

namespace eng {

// A resizable, high-DPI aware desktop window with a vsync renderer. The logical screen is
// letterboxed into it and drawn at the output's real pixel size, so sprites stay sharp.
class WindowDisplay : public Display {
  public:
    // Throws std::runtime_error when no window can be opened.
    WindowDisplay(const char* title, const Screen& screen, Log& log,
                  std::filesystem::path font_file = default_font_file());
    ~WindowDisplay() override;

    bool shows_frames() const override { return true; }
    PumpResult pump(Input& input, const Screen& screen) override;
    void wait_for_event() override;
    void set_orientation(bool landscape, Screen& screen) override;
    void show(const Screen& screen, const PaintFn& paint) override;

  private:
    // An open controller is read every frame; with none open, one is looked for now and then.
    void poll_controllers();
    void open_controller(int device_index);
    void close_controller(SDL_JoystickID id);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    EventTranslator events_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    uint64_t next_controller_search_ = 0; // SDL ticks
    bool minimised_ = false;
};

} // namespace eng

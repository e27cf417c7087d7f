#pragma once

#include "platform/render/display.h"
#include "platform/render/painter.h"

namespace eng {

// No window and no events; frames are drawn only for screenshots.
class HeadlessDisplay : public Display {
  public:
    explicit HeadlessDisplay(Log& log, std::filesystem::path font_file = default_font_file())
        : Display(std::move(font_file), log) {}

    bool shows_frames() const override { return false; }
    PumpResult pump(Input&, const Screen&) override { return {}; }
    void wait_for_event() override {}
    void set_orientation(bool landscape, Screen& screen) override {
        screen = screen_for(landscape);
    }
    void show(const Screen&, const PaintFn&) override {}
};

} // namespace eng

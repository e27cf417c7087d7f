#pragma once

#include "platform/engine/input.h"
#include "platform/render/ui_draw_list.h"

#include <deque>
#include <string>

namespace eng {

class PlatformRecord;

// Short notices in small rounded banners near the top of the screen. Each stays for a while in
// real time (a paused game still sees it go); a few show at once, stacked, and the rest wait.
// They never take the pointer.
class Toasts {
  public:
    static constexpr float show_seconds = 2.5f;
    static constexpr size_t max_visible = 3;

    explicit Toasts(PlatformRecord& record) : record_(record) {}

    void show_toast(std::string text);
    void update(float real_dt);
    // The texts on screen now, top first.
    std::vector<std::string> visible() const;
    size_t waiting() const { return toasts_.size() - std::min(toasts_.size(), max_visible); }

    void draw(UiDrawList& list, const Screen& screen) const;

  private:
    struct Toast {
        std::string text;
        float shown_for = 0;
    };
    PlatformRecord& record_;
    std::deque<Toast> toasts_; // the first max_visible are on screen
};

} // namespace eng

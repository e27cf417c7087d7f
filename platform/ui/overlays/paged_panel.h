#pragma once

#include "platform/engine/input.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/press_hold.h"

#include <optional>

namespace eng {

// The frame the list screens share, as an in-game modal: a heading between < and > arrows, a
// block of rows, a footer line with the page count on its right, and CLOSE below. The arrows page
// round; CLOSE or a press outside the panel close it. What the rows and the footer say is the
// owning screen's.
class PagedPanel {
  public:
    struct Layout {
        ScreenRect panel;
        ScreenRect heading;
        ScreenRect previous;
        ScreenRect next;
        ScreenRect rows;
        ScreenRect footer; // the footer's left part, beside the page count
        ScreenRect pages;
        ScreenRect close;
    };

    explicit PagedPanel(size_t rows_shown) : rows_shown_(rows_shown) {}

    void open(size_t page_count);
    void close();
    bool is_open() const { return open_; }
    size_t page() const { return page_; }
    size_t page_count() const { return page_count_; }
    void next_page();
    void previous_page();

    bool handle_press(Vec2 point, const Screen& screen);
    bool handle_release(Vec2 point, const Screen& screen);

    Layout layout(const Screen& screen) const;
    // The backdrop, the panel and its three buttons; the layout the rest is drawn in.
    Layout draw_frame(UiDrawList& list, const Screen& screen) const;
    // "2 / 6" in the footer's right.
    void draw_page_count(UiDrawList& list, const Layout& layout) const;

  private:
    enum class Control { Previous, Next, Close };
    std::optional<Control> control_at(Vec2 point, const Screen& screen) const;
    void act(Control control);

    size_t rows_shown_;
    bool open_ = false;
    size_t page_ = 0;
    size_t page_count_ = 0;
    PressHold<Control> hold_; // a press began on the panel, over one of its controls or none
};

} // namespace eng

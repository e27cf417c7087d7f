#pragma once

#include "platform/engine/input.h"
#include "platform/engine/type_registry.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/press_hold.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PlatformRecord;

struct DialogButton {
    std::string label;
    std::function<void()> action; // may be empty
};

// A dialog's texts and choices. The actions may run after the scene that asked for the dialog is
// gone, so they capture services, never components.
struct DialogRequest {
    std::string title;
    std::string message;
    DialogButton positive;
    DialogButton neutral;
    std::optional<DialogButton> negative;
    std::function<void()> on_cancel; // dismissed without a choice; may be empty
};

// The alert dialog, drawn as an in-game modal: a title, a message and two or three buttons on a
// rounded panel over a dimmed backdrop. A press outside the panel, Escape or the script's
// "dialog cancel" dismiss it. A dialog shown while another is open goes on top; closing it shows
// the one beneath again.
class AlertDialog {
  public:
    explicit AlertDialog(PlatformRecord& record) : record_(record) {}

    // Returns a number that names this showing, for is_showing.
    uint64_t show(DialogRequest request);
    bool is_open() const { return !stack_.empty(); }
    // The dialog of that showing is open, on top or beneath another.
    bool is_showing(uint64_t id) const;
    // The open dialog's button labels as drawn from the top: positive, neutral, then negative.
    std::vector<std::string> labels() const;

    // Presses the open dialog's button with this label (exactly, else ignoring letter case):
    // the dialog closes, then the button's action runs. False when there is no such button.
    bool press_button(std::string_view label);
    // Dismisses the open dialog without a choice. False when none is open.
    bool cancel();
    // Closes every dialog without running any action (the scene that asked for them is gone).
    void close_all();

    // The open dialog's `title`, `message` and `buttons`, or null.
    Json to_json() const;

    // The focus keys (Tab, the arrows, a pad) ring a button, from the first; Enter or the tap key
    // presses the ringed one. A dialog wants a choice: with no ring, nothing is pressed.
    void move_focus(int step);
    bool press_focused();

    // Pointer handling while open; both return true when the dialog took the event.
    bool handle_press(Vec2 point, const Screen& screen);
    bool handle_release(Vec2 point, const Screen& screen);
    void draw(UiDrawList& list, const Screen& screen) const;

  private:
    struct Layout {
        ScreenRect panel;
        ScreenRect title;
        ScreenRect message;
        std::string title_text;
        std::string message_text;
        float title_font = 0;
        float message_font = 0;
        std::vector<ScreenRect> buttons;
    };
    Layout layout(const Screen& screen) const;
    std::vector<const DialogButton*> buttons() const;
    std::optional<size_t> button_at(Vec2 point, const Screen& screen) const;
    void choose(size_t index);

    PlatformRecord& record_;
    struct Shown {
        uint64_t id;
        DialogRequest request;
    };
    Shown take_top();

    std::vector<Shown> stack_;
    uint64_t shown_count_ = 0;
    PressHold<size_t> hold_;      // a press began on the dialog, over one of its buttons or none
    std::optional<size_t> focus_; // the ringed button of the dialog on top
};

} // namespace eng

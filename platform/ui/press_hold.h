#pragma once

#include <optional>

namespace eng {

// A press and its release, as every pressable thing of the interface tracks them: the release
// goes back to what the press began on, and is a click only when it ends over that same thing.
// `Target` names what was pressed (a widget, a dialog's button index).
template <class Target> class PressHold {
  public:
    // A press began on the layer, over `target` or over none of its targets.
    void press(std::optional<Target> target) {
        held_ = true;
        pressed_ = std::move(target);
    }
    struct Release {
        bool held = false;             // the press was this layer's
        std::optional<Target> pressed; // what it began on
        bool over = false;             // it ended over that same thing: a click
    };
    // The press ends with the pointer over `under`.
    Release release(const std::optional<Target>& under) {
        Release r{held_, std::move(pressed_), false};
        r.over = r.pressed && under && *r.pressed == *under;
        clear();
        return r;
    }
    // What was under the press changed (a dialog closed, a page opened): the release clicks
    // nothing, but it is still this layer's.
    void forget_target() { pressed_.reset(); }
    void clear() {
        held_ = false;
        pressed_.reset();
    }
    bool held() const { return held_; }
    const std::optional<Target>& pressed() const { return pressed_; }

  private:
    bool held_ = false;
    std::optional<Target> pressed_;
};

} // namespace eng

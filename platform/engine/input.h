#pragma once

#include "platform/engine/math.h"

#include <vector>

namespace eng {

// Tap and TapRelease: the space key or a controller's A button; Back: Escape or a controller's B
// button; Enter: the return key, which presses a screen's default button.
// Next and Previous move the interface's focus from button to button (Tab, the arrows, the
// controller's pad), for a player without a pointer.
enum class Key { Tap, TapRelease, Back, Enter, Next, Previous };

// One thing the player did, in the order it happened within the frame.
struct InputEvent {
    enum class Kind { PointerDown, PointerUp, Key };
    Kind kind = Kind::PointerDown;
    Vec2 position;      // pointer events: where it happened, in screen pixels
    Key key = Key::Tap; // key events
};

// What the player did since the previous frame: the primary pointer (mouse or first finger, in
// screen pixels from the top left) and the keys the game listens to, as a queue of events each
// with its own position, so a release and a new press in one frame both count where they
// happened. Events are fed in between frames by the window or by a script and cleared at the end
// of each frame.
class Input {
  public:
    // A press while the pointer is held ends the held press first.
    void press(Vec2 screen_position);
    // At the pointer's current position; nothing when it is not held.
    void release();
    void move(Vec2 screen_position) { position_ = screen_position; }
    void key(Key key);
    // The window lost the focus or was minimised since the previous frame.
    void lose_focus() { focus_lost_ = true; }

    const std::vector<InputEvent>& events() const { return events_; }
    bool pointer_went_down() const { return any(InputEvent::Kind::PointerDown); }
    bool pointer_went_up() const { return any(InputEvent::Kind::PointerUp); }
    bool pointer_held() const { return held_; }
    Vec2 pointer_position() const { return position_; }
    Vec2 press_position() const { return press_position_; } // of the latest press
    bool key_went_down(Key key) const;
    bool focus_lost() const { return focus_lost_; }

    void end_frame();

  private:
    bool any(InputEvent::Kind kind) const;

    bool held_ = false;
    Vec2 position_;
    Vec2 press_position_;
    std::vector<InputEvent> events_;
    bool focus_lost_ = false;
};

// The screen in logical pixels: the default window, and the headless screen, is 540 x 960.
struct Screen {
    int width = 540;
    int height = 960;
    bool operator==(const Screen&) const = default;
};

// The screens the game lays out for: portrait, 540 wide and from 960 to tallest_portrait high (a
// phone's page, taller than 9:16), or landscape 960 x 540.
constexpr int tallest_portrait = 1280;
// The portrait screen's height for a page or window of this size: as tall as it is, in a 540
// wide screen, within the heights the game lays out for; 960 for one of 9:16 or wider, or of no
// size at all.
inline int portrait_height_for(double width, double height) {
    if (!(width > 0 && height > 0 && height * 9 > width * 16)) return 960;
    double tall = 540 * height / width;
    return tall >= tallest_portrait ? tallest_portrait : static_cast<int>(tall + 0.5);
}
inline bool playable_screen(const Screen& s) {
    bool portrait = s.width == 540 && s.height >= 960 && s.height <= tallest_portrait;
    return portrait || (s.width == 960 && s.height == 540);
}

} // namespace eng

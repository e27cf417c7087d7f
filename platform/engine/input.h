#pragma once

#include "platform/engine/math.h"

#include <vector>

namespace eng {

// Tap and TapRelease: the space key or a controller's A button; Back: Escape; Enter: the return
// key, which presses a screen's default button.
enum class Key { Tap, TapRelease, Back, Enter };

// What the player did since the previous frame: the primary pointer (mouse or first finger, in
// screen pixels from the top left) and the keys the game listens to. Events are fed in between
// frames by the window or by a script and cleared at the end of each frame.
class Input {
  public:
    void press(Vec2 screen_position);
    void release();
    void move(Vec2 screen_position) { position_ = screen_position; }
    void key(Key key) { keys_.push_back(key); }
    // The window lost the focus or was minimised since the previous frame.
    void lose_focus() { focus_lost_ = true; }

    bool pointer_went_down() const { return went_down_; }
    bool pointer_went_up() const { return went_up_; }
    bool pointer_held() const { return held_; }
    Vec2 pointer_position() const { return position_; }
    Vec2 press_position() const { return press_position_; }
    bool key_went_down(Key key) const;
    bool focus_lost() const { return focus_lost_; }

    void end_frame();

  private:
    bool held_ = false;
    bool went_down_ = false;
    bool went_up_ = false;
    Vec2 position_;
    Vec2 press_position_;
    std::vector<Key> keys_;
    bool focus_lost_ = false;
};

// The screen in logical pixels: the default window, and the headless screen, is 540 x 960.
struct Screen {
    int width = 540;
    int height = 960;
};

} // namespace eng

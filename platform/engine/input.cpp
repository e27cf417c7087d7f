#include "platform/engine/input.h"

#include <algorithm>

namespace eng {

void Input::press(Vec2 screen_position) {
    position_ = press_position_ = screen_position;
    held_ = true;
    went_down_ = true;
}

void Input::release() {
    if (!held_) return;
    held_ = false;
    went_up_ = true;
}

bool Input::key_went_down(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::end_frame() {
    went_down_ = went_up_ = false;
    keys_.clear();
    focus_lost_ = false;
}

} // namespace eng

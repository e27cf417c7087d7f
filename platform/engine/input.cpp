/*
 * Turns pointer and key calls into an ordered event queue, beside the pointer's held state, which
 * lasts from frame to frame.
 */
#include "platform/engine/input.h"

#include <algorithm>

namespace eng {

void Input::press(Vec2 screen_position) {
    // This must run before position_ is overwritten, because release() records the old position
    // for the held press.
    if (held_) release();
    position_ = press_position_ = screen_position;
    held_ = true;
    events_.push_back({InputEvent::Kind::PointerDown, screen_position});
}

void Input::release() {
    if (!held_) return;
    held_ = false;
    events_.push_back({InputEvent::Kind::PointerUp, position_});
}

void Input::key(Key key) {
    events_.push_back({InputEvent::Kind::Key, position_, key});
}

bool Input::key_went_down(Key key) const {
    return std::any_of(events_.begin(), events_.end(), [key](const InputEvent& e) {
        return e.kind == InputEvent::Kind::Key && e.key == key;
    });
}

void Input::end_frame() {
    events_.clear();
    focus_lost_ = false;
}

bool Input::any(InputEvent::Kind kind) const {
    return std::any_of(events_.begin(), events_.end(),
                       [kind](const InputEvent& e) { return e.kind == kind; });
}

} // namespace eng

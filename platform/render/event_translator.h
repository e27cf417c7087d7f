#pragma once

#include "platform/engine/input.h"
#include "platform/render/letterbox.h"

#include <SDL_events.h>
#include <optional>

namespace eng {

// What one SDL event means to the program beyond the input it feeds.
struct EventEffect {
    bool quit = false;
    std::optional<bool> minimised;       // set when the window was minimised or came back
    std::optional<int> controller_added; // device index to open
    std::optional<SDL_JoystickID> controller_removed;
};

// Turns SDL events into the game's input: the left mouse button and the first finger are the
// primary pointer, in logical screen pixels through the window's letterbox; space and a
// controller's A button tap, Escape and a controller's B button go back, Enter presses the default
// button; losing the focus or being minimised is told to the game through the input.
class EventTranslator {
  public:
    // `points` maps window points (mouse coordinates) to the logical screen; `window_w` and
    // `window_h`, in points, turn a finger's 0..1 coordinates into points.
    void set_window(const Letterbox& points, float window_w, float window_h) {
        box_ = points;
        window_w_ = window_w;
        window_h_ = window_h;
    }
    EventEffect apply(const SDL_Event& e, Input& input);

  private:
    Vec2 from_points(float x, float y) const { return box_.to_logical({x, y}); }
    Vec2 from_finger(float x, float y) const { return from_points(x * window_w_, y * window_h_); }
    void window_event(const SDL_WindowEvent& w, Input& input, EventEffect& out) const;

    Letterbox box_;
    float window_w_ = 540, window_h_ = 960;
    std::optional<SDL_FingerID> finger_; // the finger that is the primary pointer
};

} // namespace eng

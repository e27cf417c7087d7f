#pragma once

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/render/ui_draw_list.h"

namespace eng {

// What is drawn over the scene's widgets and has the first say on the pointer and the keys (the
// overlays). Provided to the World's services; the interface finds it there each frame.
class ModalLayer {
  public:
    virtual ~ModalLayer() = default;
    // Each returns true when the layer took the event, which the widgets then never see.
    virtual bool press(Vec2 screen_point) = 0;
    virtual bool release(Vec2 screen_point) = 0; // hears every release, also those it did not press
    virtual bool back() = 0;
    // Enter while a modal is open; true when the layer used it.
    virtual bool enter() { return false; }
    // The focus keys (Tab, the arrows, a pad) while a modal is open, `step` along.
    virtual void step(int) {}
    // A modal is open: the tap key presses nothing.
    virtual bool open() const = 0;
    virtual void draw(UiDrawList& list, const Screen& screen) const = 0;
};

} // namespace eng

#pragma once

#include "platform/engine/subsystem.h"
#include "platform/render/bounds.h"

#include <vector>

namespace eng {

// Each frame, tests every switched-on sprite against the view of every switched-on camera. A
// sprite that was seen and is no longer seen by any camera gets on_became_invisible on every
// component of its object. Only leaving the view reports: a sprite switched off (or whose object
// is) is dropped silently, and a sprite never seen never reports.
class SpriteRenderer;

class Visibility : public Subsystem {
  public:
    void on_visibility(World& world) override;

  private:
    static bool in_any_view(const SpriteRenderer& s, const std::vector<Bounds>& views);
    // Kept from frame to frame so that a frame makes no allocation.
    std::vector<Bounds> views_;
    std::vector<Bounds> last_views_; // the views of the last frame's tests
    std::vector<SpriteRenderer*> left_view_;
};

} // namespace eng

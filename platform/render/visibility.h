#pragma once

#include "platform/engine/subsystem.h"

namespace eng {

// Each frame, tests every switched-on sprite against the view of every switched-on camera. A
// sprite that was seen and is no longer seen by any camera gets on_became_invisible on every
// component of its object. Only leaving the view reports: a sprite switched off (or whose object
// is) is dropped silently, and a sprite never seen never reports.
class Visibility : public Subsystem {
  public:
    void on_visibility(World& world) override;
};

} // namespace eng

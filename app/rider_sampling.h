#pragma once

#include "platform/engine/subsystem.h"
#include "screens/ghost_rider.h"

namespace app {

// Writes the rider down into a ghost's track at the end of each frame's updates, where a
// recording does: a run played back unseen gives the very track its recording kept.
class RiderSampling : public eng::Subsystem {
  public:
    explicit RiderSampling(dw::GhostRider& rider) : rider_(rider) {}
    void on_visibility(eng::World& world) override { rider_.sample(world); }

  private:
    dw::GhostRider& rider_;
};

} // namespace app

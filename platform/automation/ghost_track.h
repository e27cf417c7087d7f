#pragma once

#include "platform/automation/replay.h"
#include "platform/engine/math.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Where a run's rider stood at the end of one frame: the world placement of its picture, so a
// ghost drawn from it shows the same position, turn and facing.
struct RiderPose {
    Affine placement;
    bool operator==(const RiderPose& o) const {
        const Affine& p = placement;
        const Affine& q = o.placement;
        return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
    }
};

// A run's rider, frame by frame (frame 0 is the frame its scene loads in), with how the run
// ended, so that a track is only raced against the run it was recorded with.
struct GhostTrack {
    ReplayResult result;
    std::vector<RiderPose> poses;
};

// What a ghost may be drawn from: the best run of a mode kept here, or a run from elsewhere.
class GhostSource {
  public:
    virtual ~GhostSource() = default;
    // The track to race in this mode; null when there is none.
    virtual std::shared_ptr<const GhostTrack> ghost(const std::string& mode) const = 0;
};

namespace ghost_limits {
constexpr float max_linear = 64; // a rider drawn larger than this many times over is no rider
}

std::string ghost_text(const GhostTrack& track);
// Reads a track as data: the grammar ghost_text() writes and nothing else, every number finite
// and in range, the frame count checked before anything is made for it. Refuses a damaged or
// hostile text with its line number.
GhostTrack parse_ghost_track(std::string_view text, std::string_view file_label);
GhostTrack load_ghost_track(const std::filesystem::path& file);

} // namespace eng

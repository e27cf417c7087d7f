#pragma once

#include "platform/engine/math.h"
#include "platform/engine/subsystem.h"

#include <cstdint>
#include <vector>

namespace eng {

class PlatformRecord;

// How far a shake of magnitude 1 moves the drawn view: per axis in world units, and in degrees.
struct ShakeInfluence {
    Vec2 position{0.05f, 0.05f};
    float rotation = 0.25f;
};

// The one camera shaker. Each shake fades in, then out, and wobbles by smooth noise whose pace is
// its roughness; the shakes at any moment add up. The result offsets the drawn view only: the
// camera's transform never moves, so nothing in the game sees the shake.
//
// Added to the World as a subsystem it advances by the frame's game time just before drawing.
class CameraShaker : public Subsystem {
  public:
    explicit CameraShaker(PlatformRecord& record, ShakeInfluence influence = {})
        : record_(record), influence_(influence) {}

    void shake_once(float magnitude, float roughness, float fade_in, float fade_out);
    void update(float dt);

    // Each axis stays within the sum of magnitude x influence of the shakes under way; exactly
    // zero when none is.
    Vec2 offset() const { return offset_; }
    float rotation() const { return rotation_; }
    size_t shakes_under_way() const { return shakes_.size(); }

    void on_visibility(World& world) override;

  private:
    struct Shake {
        float magnitude, roughness, fade_in, fade_out;
        float elapsed;
        float tick;
        uint32_t seed;
        // 0 to 1: up through the fade-in, then down through the fade-out.
        float strength() const;
        bool over() const;
    };

    PlatformRecord& record_;
    ShakeInfluence influence_;
    std::vector<Shake> shakes_;
    uint32_t shakes_started_ = 0;
    Vec2 offset_;
    float rotation_ = 0;
};

} // namespace eng

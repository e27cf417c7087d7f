#pragma once

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/render/bounds.h"

namespace eng {

// An orthographic view of the world plane onto the logical screen: `centre` (world) sits at the
// screen's middle, `half_height` world units above and below it. Screen pixels run from the top
// left with y down; world y runs up. A screen point's z is its depth in front of the camera.
struct Projection {
    Vec3 centre;
    float half_height = 5;
    Screen screen;

    float pixels_per_unit() const { return screen.height / (2.0f * half_height); }
    float half_width() const {
        return half_height * screen.width / static_cast<float>(screen.height);
    }

    Vec3 to_world(const Vec3& s) const {
        float ppu = pixels_per_unit();
        return {centre.x + (s.x - screen.width * 0.5f) / ppu,
                centre.y - (s.y - screen.height * 0.5f) / ppu, centre.z + s.z};
    }
    Vec3 to_screen(const Vec3& w) const {
        float ppu = pixels_per_unit();
        return {screen.width * 0.5f + (w.x - centre.x) * ppu,
                screen.height * 0.5f - (w.y - centre.y) * ppu, w.z - centre.z};
    }
    Vec2 to_screen(Vec2 w) const {
        Vec3 s = to_screen(Vec3{w.x, w.y, centre.z});
        return {s.x, s.y};
    }
    Bounds view() const {
        float hw = half_width();
        return {{centre.x - hw, centre.y - half_height}, {centre.x + hw, centre.y + half_height}};
    }
};

} // namespace eng

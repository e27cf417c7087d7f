#pragma once

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/render/bounds.h"

#include <cmath>

namespace eng {

// An orthographic view of the world plane onto the logical screen: `centre` (world) sits at the
// screen's middle, `half_height` world units above and below it, the view turned by `rotation`
// degrees about the view axis. Screen pixels run from the top left with y down; world y runs up.
// A screen point's z is its depth in front of the camera.
struct Projection {
    Vec3 centre;
    float half_height = 5;
    Screen screen;
    float rotation = 0;

    float pixels_per_unit() const { return screen.height / (2.0f * half_height); }
    float half_width() const {
        return half_height * screen.width / static_cast<float>(screen.height);
    }

    Vec3 to_world(const Vec3& s) const {
        float ppu = pixels_per_unit();
        Vec2 d = turn({(s.x - screen.width * 0.5f) / ppu, -(s.y - screen.height * 0.5f) / ppu},
                      rotation);
        return {centre.x + d.x, centre.y + d.y, centre.z + s.z};
    }
    Vec3 to_screen(const Vec3& w) const {
        float ppu = pixels_per_unit();
        Vec2 d = turn({w.x - centre.x, w.y - centre.y}, -rotation);
        return {screen.width * 0.5f + d.x * ppu, screen.height * 0.5f - d.y * ppu, w.z - centre.z};
    }
    Vec2 to_screen(Vec2 w) const {
        Vec3 s = to_screen(Vec3{w.x, w.y, centre.z});
        return {s.x, s.y};
    }
    // The box around what the view shows.
    Bounds view() const {
        float hw = half_width(), hh = half_height;
        if (rotation != 0) {
            float c = std::abs(std::cos(deg_to_rad(rotation))),
                  s = std::abs(std::sin(deg_to_rad(rotation)));
            float w = hw * c + hh * s;
            hh = hw * s + hh * c;
            hw = w;
        }
        return {{centre.x - hw, centre.y - hh}, {centre.x + hw, centre.y + hh}};
    }

  private:
    static Vec2 turn(Vec2 v, float degrees) {
        if (degrees == 0) return v;
        float c = std::cos(deg_to_rad(degrees)), s = std::sin(deg_to_rad(degrees));
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
};

} // namespace eng

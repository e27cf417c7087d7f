#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline float deg_to_rad(float deg) {
    return deg * std::numbers::pi_v<float> / 180.0f;
}

inline float distance_xy(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Moves `current` toward `target` by at most `max_step`, landing on the target when it is nearer.
inline Vec3 move_toward(const Vec3& current, const Vec3& target, float max_step) {
    Vec3 d = target - current;
    float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // From (0, 0, 0) to (3, 4, 0) with a step of 1, len is 5 and the result is (0.6, 0.8, 0). The
    // zero test keeps a zero length out of the division below even when max_step is negative.
    if (len <= max_step || len == 0.0f) return target;
    return current + d * (max_step / len);
}

// Linear blend with t held to [0, 1].
inline Vec3 lerp_clamped(const Vec3& a, const Vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

inline float lerp_clamped(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// A 2D affine map (rotation, scale, translation) with depth carried alongside.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1; // columns (a, b) and (c, d)
    float tx = 0, ty = 0, tz = 0;

    static Affine make(const Vec3& pos, float rot_deg, const Vec3& scale) {
        float r = deg_to_rad(rot_deg);
        // Most placements are not turned: the sums below get exactly cos and sin of ±0.
        float cs = r == 0 ? 1.0f : std::cos(r), sn = r == 0 ? r : std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y, pos.z};
    }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty,
                tz + o.tz};
    }
    Vec3 apply(const Vec3& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz};
    }
    float determinant() const { return a * d - b * c; }
    Affine inverse() const {
        float det = determinant();
        if (det == 0.0f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
    }
};

} // namespace eng

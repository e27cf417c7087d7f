#pragma once

#include "platform/engine/math.h"
#include "platform/physics/oriented_box.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace pass {

using Obb = eng::OrientedBox;
using eng::overlap;

inline Obb obb_of(const eng::Collider& c) {
    return eng::oriented_box_of(c);
}

// The character as the run moves it: `speed` along the diagonal `angle` degrees below the
// horizontal, a flip on a tap, a bounce (flip and a second step) past either side.
struct Rider {
    float speed = 5;
    float angle = 30;
    float left = -2.8f, right = 2.8f;
    float dt = 1.0f / 60;
    eng::Vec2 size, offset; // its trigger area, in its own frame
    Obb box(float x, float y, int direction) const;
};

// One stage layout to cross, from height `top` down to `bottom`: its obstacles, and those of
// the hazards in motion, one list a frame from the moment of entry.
struct Course {
    std::vector<Obb> fixed;
    std::vector<std::vector<Obb>> moving;
    float top = 4, bottom = -4;
};

// An entry point: where the character comes in at the top, and which way it slides.
struct Entry {
    int xq = 0; // x in quanta
    int direction = -1;
    friend auto operator<=>(const Entry&, const Entry&) = default;
};

constexpr float quantum = 0.03f;

inline Entry entry_at(float x, int direction) {
    return {static_cast<int>(x / quantum + (x < 0 ? -0.5f : 0.5f)), direction};
}
inline float x_of(const Entry& e) {
    return static_cast<float>(e.xq) * quantum;
}

struct Result {
    std::vector<bool> crossed;   // per entry: some tap timing gets through
    std::vector<bool> got_going; // per entry: some tap timing lives through the first 0.5 s
    std::set<Entry> exits;       // where the crossings leave the layout
};

// Searches every tap timing (a tap flips at once; the next can come two frames later) from all
// entries together. States closer than a quantum are merged, and the character's area is grown
// by a quantum to make up for it.
Result cross(const Course& course, const Rider& rider, const std::vector<Entry>& entries,
             float start_y);

} // namespace pass

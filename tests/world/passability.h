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

// Shots aimed at the character's path, as the drone lets them go: at each of `drops` (frames
// from the moment of entry) a shot leaves for the point `lead` ahead of the character on the
// diagonal it slides along, lands there `flight` frames later and lies there until `lies` frames
// after the drop. Its flight is not followed: it counts from where it lands.
struct Aimed {
    std::vector<int> drops;
    float lead = 3;
    int flight = 18;
    int lies = 300;
    eng::Vec2 size; // its trigger area
};

// One stage layout to cross, from height `top` down to `bottom`: its obstacles, those of the
// hazards in motion, one list a frame from the moment of entry, and the shots aimed at it.
struct Course {
    std::vector<Obb> fixed;
    std::vector<std::vector<Obb>> moving;
    float top = 4, bottom = -4;
    Aimed shots;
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
// entries together, a shot being as bad as a crash. States closer than a quantum are merged (a
// state with a shot lying ahead of it only with states whose shot lies within the same quantum),
// and the character's area is grown by a quantum to make up for it.
Result cross(const Course& course, const Rider& rider, const std::vector<Entry>& entries,
             float start_y);

} // namespace pass

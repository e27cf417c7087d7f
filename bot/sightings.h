#pragma once

#include "platform/physics/oriented_box.h"

#include <vector>

namespace eng {
class World;
}

namespace bot {

// One thing on the slope as the bot sees it: its trigger area now, how it is expected to move,
// and what touching it does to the run.
struct Sighting {
    eng::OrientedBox box;
    eng::Vec2 velocity;   // world units per second, straight on
    float wander = 0;     // how fast it may drift sideways at random (a hopping yeti), units/s
    bool crashes = false; // ends the run on touch
    float energy = 0;     // what a touch adds to the energy (negative: takes away)
    float bonus = 0;      // its worth beyond the energy, in the same units
};

// The trigger areas that matter to the run, switched on, centred between `below` and `above` in
// height and between `left` and `right` across.
std::vector<Sighting> sightings(const eng::World& world, float below, float above, float left,
                                float right);

} // namespace bot

#pragma once

#include "bot/sightings.h"

#include <vector>

namespace bot {

// The character as the bot steers it: where it stands, which way it slides and how fast, the
// sides it bounces at, its trigger area and its energy.
struct Rider {
    eng::Vec2 position;
    int direction = 1; // +1 down and to the right, -1 down and to the left
    float speed = 5;
    float angle = 30; // degrees below the horizontal
    float left = -2.8f, right = 2.8f;
    eng::Vec2 box_half;
    eng::Vec2 box_offset; // the area's centre from the position, in the character's own frame
    float energy = 60;
    float max_energy = 60;
    float tap_cost = 2;
    float dt = 1.0f / 60;
};

// How far ahead the bot looks, in seconds of game time.
constexpr float look_ahead = 1.4f;

// Whether a tap now leads to a better line than any line that waits: one that avoids what ends
// the run (and of two that do not, the one that keeps more energy and takes more stars), over
// every choice of up to two taps within the look-ahead.
bool tap_now(const Rider& rider, const std::vector<Sighting>& ahead);

} // namespace bot

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// What the server needs from a replay before playing it: read from its header and frame times
// only, within bounds, so a hostile file costs little. The game's own reader checks the rest when
// the replay is played back.
struct ReplayFacts {
    std::string scenes;
    std::uint64_t seed_a = 0, seed_b = 0;
    std::string mode;
    std::int64_t distance = 0, stars = 0;
    std::int64_t frames = 0;
    double game_seconds = 0; // the sum of the frame times
};

struct ReplayBounds {
    std::int64_t max_frames = 60 * 60 * 60; // an hour at 60 frames a second
    size_t max_line = 256;
};

// The facts, or the reason the replay is refused (in `problem`).
struct ReplayReading {
    std::optional<ReplayFacts> facts;
    std::string problem;
    bool too_long = false; // refused for holding more frames than the bound
};

ReplayReading read_replay_facts(std::string_view text, const ReplayBounds& bounds);

// The replay without comments, blank lines or spacing differences: two texts of the same run
// give the same one, so a comment added to a replay does not make it a second run.
std::string canonical_replay(std::string_view text);

} // namespace board

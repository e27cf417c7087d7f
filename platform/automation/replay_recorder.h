#pragma once

#include "platform/automation/replay.h"
#include "platform/engine/input.h"

#include <optional>

namespace eng {

// Writes down one run as it is played: each frame's time and the input the frame is about to
// read, as script lines that put the same input back. Costs a few appends a frame.
class ReplayRecorder {
  public:
    // Starts a run; `start` holds where the draws, clocks and preferences stand at its load.
    void begin(Replay start);
    bool recording() const { return replay_.has_value(); }
    // The frame about to run, with the input it will read and the time it will be given.
    void capture(const Input& input, float frame_time);
    // An event that reaches the game without passing through the input (a script pressing a
    // dialog's button), as a script line without its frame, for the frame about to run.
    void note(const std::string& event) {
        if (replay_) add(event);
    }
    // Ends the run; empty when none was being recorded.
    std::optional<Replay> finish(const std::string& mode, ReplayResult result);

  private:
    void add(const std::string& event);
    void add_point(const char* verb, Vec2 p);

    std::optional<Replay> replay_;
    Vec2 replayed_position_; // where the pointer stands in the replay, as far as it knows
};

} // namespace eng

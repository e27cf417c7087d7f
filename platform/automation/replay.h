#pragma once

#include "platform/automation/script.h"
#include "platform/engine/random.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// How a run ended, to tell a faithful replay from one the game no longer plays the same way.
struct ReplayResult {
    int distance = 0;
    int stars = 0;
    bool operator==(const ReplayResult&) const = default;
};

// The better of two runs: the longer, then the one with more stars.
bool better_run(const ReplayResult& a, const ReplayResult& b);

// One recorded run: where the random draws, the clocks and the stored preferences stood when its
// scene loaded, each frame's time, and the input events as script lines (frame 0 is the load).
struct Replay {
    std::string scenes; // digest of the scene files it was played against
    Random::State seed;
    std::string mode;
    double clock = 0;
    double real_clock = 0;
    float scale = 1;
    ReplayResult result;
    std::vector<std::pair<std::string, int>> prefs;
    std::vector<float> frame_times;
    std::vector<std::string> events; // "FRAME VERB [ARGS]", in frame order
};

class ReplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string replay_text(const Replay& replay);
// The shortest text that reads back as the same number, so times and positions replay exactly.
std::string exact_text(float value);
std::string exact_text(double value);
// Refuses a damaged file with its line number.
Replay parse_replay(std::string_view text, std::string_view file_label);
Replay load_replay(const std::filesystem::path& file);
// The events ready to play, ending with a quit after the last recorded frame.
std::vector<ScriptEvent> replay_script(const Replay& replay);

} // namespace eng

#pragma once

#include "platform/automation/script.h"
#include "platform/engine/input.h"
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
    // The logical screen it was played on: taps land where its buttons were. A replay written
    // before screens grew taller than 540 x 960 has no such line and was played on that.
    Screen screen;
    ReplayResult result;
    // Its scene was loaded within a frame, after another scene's (a run begun from the home
    // screen, or played again), rather than set up before the program's first frame.
    bool loaded_in_frame = false;
    std::vector<std::pair<std::string, int>> prefs;
    std::vector<float> frame_times;
    std::vector<std::string> events; // "FRAME VERB [ARGS]", in frame order
};

// What a replay may hold. A replay comes from outside the program (a file shared, a kept best
// left damaged), so its sizes are checked before anything is made of them.
namespace replay_limits {
constexpr uint64_t max_frames = 4'000'000;       // over 18 hours at 60 frames a second
constexpr uint64_t max_file_bytes = 64ull << 20; // far above what max_frames of play write
constexpr double max_clock = 1e9;                // seconds, on either clock
constexpr float max_scale = 1;                   // the game runs paused (0) or at speed (1)
constexpr float max_frame_time = 3600;           // seconds; a stalled window measures long
constexpr float max_coordinate = 65536;          // screen pixels, either way from the origin
constexpr size_t max_word = 64;                  // a mode, a preference's name, a digest
} // namespace replay_limits

class ReplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string replay_text(const Replay& replay);
// The shortest text that reads back as the same number, so times and positions replay exactly.
std::string exact_text(float value);
std::string exact_text(double value);
// Reads a replay as data: its own small grammar, the lines a recording writes and nothing else
// (no verb that writes a file or ends the run early), every number in range. Refuses a damaged
// or hostile text with its line number; the events come out in their canonical form, so that
// replay_text() of what this accepts reads back the same.
Replay parse_replay(std::string_view text, std::string_view file_label);
// The bytes of a regular file within the size a replay may have. A FIFO or a device in its
// place is opened without waiting for a writer, then refused.
std::string read_replay_file(const std::filesystem::path& file);
// A regular file no larger than the limit, opened without waiting on whatever is there.
Replay load_replay(const std::filesystem::path& file);
// The events ready to play, ending with a quit after the last recorded frame.
std::vector<ScriptEvent> replay_script(const Replay& replay);

} // namespace eng

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>

namespace board {

struct VerifierLimits {
    int cpu_seconds = 20;
    int wall_seconds = 30;
    std::int64_t memory_mb = 1024; // 0: no memory limit (sanitizer builds reserve far more)
    int at_once = 4;               // playbacks running together
};

// How the game itself ends a replay, or why it would not.
struct PlaybackEnding {
    std::optional<std::int64_t> distance, stars;
    std::string problem; // set when there is no ending
};

// Plays replays back with the game's own binary: a child `driftwell --headless --replay` with an
// argument list (no shell), a scratch data folder, and CPU, memory and time limits, so a replay
// that crashes or spins the game costs one child and never the server.
class RunVerifier {
  public:
    RunVerifier(std::filesystem::path game, VerifierLimits limits);

    PlaybackEnding play(std::string_view replay_text, std::int64_t frames);

  private:
    PlaybackEnding play_in(const std::filesystem::path& folder, std::string_view replay_text,
                           std::int64_t frames);

    std::filesystem::path game_;
    VerifierLimits limits_;
    std::counting_semaphore<1024> slots_;
};

} // namespace board

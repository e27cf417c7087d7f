#pragma once

#include "app/options.h"
#include "app/session.h"
#include "app/stage.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The desktop's sessions, one after another on one stage: the game as the options ask, and
// whenever the player asks to watch the best run, that replay (checked unseen and whole first,
// to learn whether the game still plays it as recorded), then the home screen again.
class Sessions {
  public:
    // A replay is checked before a window opens, so only a program that plays at once opens its
    // window while it reads the game's data.
    Sessions(const Options& options, std::chrono::steady_clock::time_point started);

    int run();

  private:
    Ending session(Options options, const std::string& notice = {});
    bool frames_left() const { return !frames_left_ || *frames_left_ > 0; }
    bool matches(const Options& replay, std::string& refusal);

    const Options& options_;
    std::chrono::steady_clock::time_point started_;
    std::optional<uint64_t> frames_left_ = options_.frames;
    Stage stage_;
};

} // namespace app

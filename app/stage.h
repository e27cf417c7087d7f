#pragma once

#include "app/game_content.h"
#include "app/quit_signals.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/log.h"
#include "platform/render/display.h"

#include <memory>

namespace app {

// What the sessions of one program share: the game's data, loaded once, and in a window the
// window and the sound device, so that watching a replay and coming back open nothing anew. A
// sprite drawn by the window stays the same sprite from one session to the next.
struct Stage {
    QuitSignals quit_signals;
    eng::Log log; // the window's and the sound device's own lines
    GameContent content;
    std::unique_ptr<eng::Display> window;      // opened by the first windowed session
    std::unique_ptr<eng::AudioOutput> speaker; // with the window
};

} // namespace app

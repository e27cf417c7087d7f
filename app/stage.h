#pragma once

#include "app/game_content.h"
#include "app/quit_signals.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/log.h"
#include "platform/render/window_display.h"

#include <memory>
#include <string>

namespace app {

// What the sessions of one program share: the game's data, loaded once, and in a window the
// window and the sound device, so that watching a replay and coming back open nothing anew. A
// sprite drawn by the window stays the same sprite from one session to the next.
struct Stage {
    QuitSignals quit_signals;
    eng::Log log; // the window's and the sound device's own lines
    GameContent content;
    // The scene files' digest, which recorded runs carry and replays are checked against: made
    // with the data it describes, and beside the window's opening.
    std::string scenes_digest;
    std::unique_ptr<eng::WindowDisplay> window; // opened by the first windowed session
    std::unique_ptr<eng::AudioOutput> speaker;  // with the window
};

// The game's data, read into the stage.
void load_stage(Stage& stage, bool headless);
// The window, shown, and its sound device, unless they are open already.
void open_window(Stage& stage);
// load_stage() for a program that opens its window at once: the window and its renderer, which
// take most of a start-up, nearly all of it waiting on the display, are made meanwhile (the
// window hidden until open_window()), and so is the sound device, which readies the sounds.
void load_stage_opening_window(Stage& stage);

} // namespace app

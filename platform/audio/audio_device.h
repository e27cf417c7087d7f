#pragma once

#include "platform/audio/audio_output.h"

#include <memory>

namespace eng {

class Log;

// The output the program plays through: the sound device when it runs in a window, silence when
// headless. A device that cannot be opened is reported once in `log`, and the game goes on
// silently. The program provides the result to its World:
//     auto audio = open_audio_output(windowed, world.log());
//     world.services().provide<AudioOutput>(audio.get());
// Keep the output alive for as long as the World, or withdraw it first
// (`provide<AudioOutput>(nullptr)`): sources hand back their voices when they are destroyed.
std::unique_ptr<AudioOutput> open_audio_output(bool windowed, Log& log);

} // namespace eng

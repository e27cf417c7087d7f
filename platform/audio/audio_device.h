#pragma once

#include "platform/audio/audio_output.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Log;
class MixerAudioOutput;
struct SoundClip;

// The output the program plays through: the sound device when it runs in a window, silence when
// headless. A device that cannot be opened is reported once in `log`, and the game goes on
// silently. The program provides the result to its World:
//     auto audio = open_audio_output(windowed, world.log());
//     world.services().provide<AudioOutput>(audio.get());
// Keep the output alive for as long as the World, or withdraw it first
// (`provide<AudioOutput>(nullptr)`): sources hand back their voices when they are destroyed.
std::unique_ptr<AudioOutput> open_audio_output(bool windowed, Log& log);

// The sound device of a window opened beside other start-up work, as open_audio_output(true,
// log) would open it: made on the thread that starts SDL's other parts; open() on any one,
// waiting for the device, which may take a tenth of a second to answer, and preparing the clips
// given; take() on the first thread again, which reports a device that could not be opened.
class SoundDeviceOpening {
  public:
    SoundDeviceOpening();
    ~SoundDeviceOpening();
    SoundDeviceOpening(const SoundDeviceOpening&) = delete;
    SoundDeviceOpening& operator=(const SoundDeviceOpening&) = delete;

    void open(const std::vector<const SoundClip*>& prepared);
    std::unique_ptr<AudioOutput> take(Log& log);

  private:
    bool started_ = false; // SDL's audio subsystem, held by no device yet
    std::string error_;
    std::unique_ptr<MixerAudioOutput> device_;
};

} // namespace eng

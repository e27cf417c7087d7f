#include "platform/audio/audio_device.h"

#include "platform/audio/mixer_audio_output.h"
#include "platform/audio/silent_audio_output.h"
#include "platform/engine/log.h"

#include <string>

namespace eng {

std::unique_ptr<AudioOutput> open_audio_output(bool windowed, Log& log) {
    if (!windowed) return std::make_unique<SilentAudioOutput>();
    std::string error;
    if (auto device = MixerAudioOutput::open(error)) return device;
    log.warning("no sound: the audio device could not be opened (" + error + ")");
    return std::make_unique<SilentAudioOutput>();
}

} // namespace eng

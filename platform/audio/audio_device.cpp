/*
 * Picks the sound device or silence, and lets the device be opened in steps on different threads.
 * The constructor starts SDL's audio subsystem, open() gets the device, and take() hands it over
 * or warns and falls back to silence. While started_ is true this object must undo the start
 * itself; once a device exists, the device's destructor does.
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/mixer_audio_output.h"
#include "platform/audio/silent_audio_output.h"
#include "platform/engine/log.h"

#include <string>

namespace eng {

std::unique_ptr<AudioOutput> open_audio_output(bool windowed, Log& log) {
    if (!windowed) return std::make_unique<SilentAudioOutput>();
    SoundDeviceOpening opening;
    opening.open({});
    return opening.take(log);
}

SoundDeviceOpening::SoundDeviceOpening() {
    started_ = MixerAudioOutput::start_subsystem(error_);
}

SoundDeviceOpening::~SoundDeviceOpening() {
    // A device that was never taken closes here and undoes the subsystem's start itself.
    device_.reset();
    if (started_) MixerAudioOutput::stop_subsystem();
}

void SoundDeviceOpening::open(const std::vector<const SoundClip*>& prepared) {
    if (!started_) return;
    device_ = MixerAudioOutput::open_device(error_);
    if (!device_) return;
    started_ = false; // the device holds it now
    device_->prepare(prepared);
}

std::unique_ptr<AudioOutput> SoundDeviceOpening::take(Log& log) {
    if (device_) return std::move(device_);
    log.warning("no sound: the audio device could not be opened (" + error_ + ")");
    if (started_) MixerAudioOutput::stop_subsystem();
    started_ = false;
    return std::make_unique<SilentAudioOutput>();
}

} // namespace eng

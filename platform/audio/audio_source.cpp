#include "platform/audio/audio_source.h"

#include "platform/engine/assets.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

#include <algorithm>

namespace eng {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("isPlaying", &AudioSource::isPlaying)
        .field("playCount", &AudioSource::playCount)
        .method("Play", &AudioSource::play)
        .method("Pause", &AudioSource::pause)
        .method("Stop", &AudioSource::stop);
}

void AudioSource::play() {
    if (!clip || !is_active_and_enabled()) return;
    ++playCount;
    if (paused_) {
        paused_ = false;
        resumed_at_ = now();
        set_playing(true);
        if (AudioOutput* out = live_output()) out->resume(voice_);
        return;
    }
    if (playing_ && loop) return;
    played_before_ = 0;
    resumed_at_ = now();
    set_playing(true);
    if (AudioOutput* out = output()) {
        applied_volume_ = audible_volume();
        out->play(voice_, *clip, loop, applied_volume_);
    }
}

void AudioSource::pause() {
    if (!playing_) return;
    played_before_ = position();
    paused_ = true;
    set_playing(false);
    if (AudioOutput* out = live_output()) out->pause(voice_);
}

void AudioSource::stop() {
    bool sounding = playing_ || paused_;
    paused_ = false;
    played_before_ = 0;
    set_playing(false);
    if (AudioOutput* out = live_output(); sounding && out) out->stop(voice_);
}

void AudioSource::set_mute(bool muted) {
    mute = muted;
    if (AudioOutput* out = live_output()) {
        applied_volume_ = audible_volume();
        out->set_volume(voice_, applied_volume_);
    }
}

void AudioSource::awake() {
    // Scene files may carry these, but only the source itself knows whether it plays.
    isPlaying = false;
    playCount = 0;
}

void AudioSource::on_enable() {
    if (playOnAwake) play();
}

void AudioSource::on_disable() {
    stop();
}

void AudioSource::update() {
    // Game code may set `mute` or `volume` directly; the device follows within a frame.
    AudioOutput* out = live_output();
    if (out && audible_volume() != applied_volume_) {
        applied_volume_ = audible_volume();
        out->set_volume(voice_, applied_volume_);
    }
    if (playing_ && !loop && clip && position() >= clip->seconds()) stop();
}

void AudioSource::on_destroy() {
    stop();
    release_voice();
}

double AudioSource::position() const {
    return played_before_ + (playing_ ? now() - resumed_at_ : 0.0);
}

double AudioSource::now() const {
    // Real time: audio carries on while the game is paused.
    return world().time().real_clock;
}

float AudioSource::audible_volume() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

AudioOutput* AudioSource::output() {
    AudioOutput* provided = world().services().find<AudioOutput>();
    if (provided != output_) {
        // First use, or the program changed its output: a voice belongs to the output it came
        // from, so take a new one.
        output_ = provided;
        voice_ = provided ? provided->open_voice() : -1;
    }
    return output_;
}

AudioOutput* AudioSource::live_output() const {
    // An output the program has withdrawn may already be gone.
    return output_ && output_ == world().services().find<AudioOutput>() ? output_ : nullptr;
}

void AudioSource::set_playing(bool playing) {
    playing_ = playing;
    isPlaying = playing;
}

void AudioSource::release_voice() {
    if (AudioOutput* out = live_output()) out->close_voice(voice_);
    output_ = nullptr;
    voice_ = -1;
}

} // namespace eng

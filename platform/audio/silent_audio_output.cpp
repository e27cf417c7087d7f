/*
 * Stands in for a sound device by recording what each voice was told to do, without making sound
 * or tracking time. A voice is an index into voices_, and calls on a closed or unknown one do
 * nothing. A clip that would have ended stays Playing until stop() or close_voice() is called.
 */
#include "platform/audio/silent_audio_output.h"

#include <algorithm>
#include <utility>

namespace eng {

AudioOutput::Voice SilentAudioOutput::open_voice() {
    // The first closed slot is reused before the list grows: if 1 of voices 0 to 2 is closed, the
    // next voice is 1, with its start count back at zero.
    auto free = std::find_if(voices_.begin(), voices_.end(), [](auto& v) { return !v.open; });
    if (free == voices_.end()) free = voices_.insert(voices_.end(), VoiceState{});
    *free = VoiceState{.open = true};
    return static_cast<Voice>(free - voices_.begin());
}

void SilentAudioOutput::close_voice(Voice voice) {
    if (VoiceState* v = find(voice)) *v = VoiceState{};
}

void SilentAudioOutput::play(Voice voice, const SoundClip& clip, bool loop, float volume) {
    if (VoiceState* v = find(voice)) {
        v->state = State::Playing;
        v->clip = &clip;
        v->loop = loop;
        v->volume = volume;
        ++v->starts;
    }
}

void SilentAudioOutput::pause(Voice voice) {
    VoiceState* v = find(voice);
    if (v && v->state == State::Playing) v->state = State::Paused;
}

// Only a paused voice resumes, so a stopped one stays stopped.
void SilentAudioOutput::resume(Voice voice) {
    VoiceState* v = find(voice);
    if (v && v->state == State::Paused) v->state = State::Playing;
}

void SilentAudioOutput::stop(Voice voice) {
    if (VoiceState* v = find(voice)) v->state = State::Stopped;
}

void SilentAudioOutput::set_volume(Voice voice, float volume) {
    if (VoiceState* v = find(voice)) v->volume = volume;
}

// The pointer lasts only until open_voice() next grows the list.
const SilentAudioOutput::VoiceState* SilentAudioOutput::voice(Voice voice) const {
    if (voice < 0 || voice >= static_cast<Voice>(voices_.size())) return nullptr;
    const VoiceState& v = voices_[static_cast<size_t>(voice)];
    return v.open ? &v : nullptr;
}

int SilentAudioOutput::open_voices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](auto& v) { return v.open; }));
}

// Shares the range and open checks of voice(); the cast removes only the const added here.
SilentAudioOutput::VoiceState* SilentAudioOutput::find(Voice voice) {
    return const_cast<VoiceState*>(std::as_const(*this).voice(voice));
}

} // namespace eng

#pragma once

#include "platform/audio/audio_output.h"

#include <vector>

namespace eng {

// An output with no device behind it, for headless runs and tests: it only keeps the state each
// voice was asked for.
class SilentAudioOutput : public AudioOutput {
  public:
    enum class State { Stopped, Playing, Paused };
    struct VoiceState {
        bool open = false;
        State state = State::Stopped;
        const SoundClip* clip = nullptr;
        bool loop = false;
        float volume = 1;
        int starts = 0; // times a clip was started from its beginning
    };

    Voice open_voice() override;
    void close_voice(Voice voice) override;
    void play(Voice voice, const SoundClip& clip, bool loop, float volume) override;
    void pause(Voice voice) override;
    void resume(Voice voice) override;
    void stop(Voice voice) override;
    void set_volume(Voice voice, float volume) override;

    // The voice's state, or nullptr for a voice that is not open.
    const VoiceState* voice(Voice voice) const;
    int open_voices() const;

  private:
    VoiceState* find(Voice voice);
    std::vector<VoiceState> voices_;
};

} // namespace eng

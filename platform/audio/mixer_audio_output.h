#pragma once

#include "platform/audio/audio_output.h"

#include <SDL_mixer.h>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The sound device through SDL2_mixer: one mixer channel per voice, each clip converted to the
// device's format once and kept for as long as the output lives.
class MixerAudioOutput : public AudioOutput {
  public:
    // Opens the device; nullptr, with SDL's reason in `error`, when there is none to open.
    static std::unique_ptr<MixerAudioOutput> open(std::string& error);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    Voice open_voice() override;
    void close_voice(Voice voice) override;
    void play(Voice voice, const SoundClip& clip, bool loop, float volume) override;
    void pause(Voice voice) override;
    void resume(Voice voice) override;
    void stop(Voice voice) override;
    void set_volume(Voice voice, float volume) override;

    // What the mixer reports for a voice's channel.
    bool channel_playing(Voice voice) const;
    bool channel_paused(Voice voice) const;
    int channel_volume(Voice voice) const; // 0..MIX_MAX_VOLUME

  private:
    struct Converted {
        std::vector<uint8_t> bytes; // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    MixerAudioOutput(int frequency, uint16_t format, int channels);
    Mix_Chunk* chunk_for(const SoundClip& clip);
    bool valid(Voice voice) const;

    int frequency_;
    uint16_t format_;
    int channels_;
    std::map<const SoundClip*, Converted> converted_;
    std::vector<bool> in_use_; // by voice, which is the mixer channel
};

} // namespace eng

#pragma once

#include "platform/audio/audio_output.h"

#include <SDL_mixer.h>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// The sound device through SDL2_mixer: one mixer channel per voice, each clip converted to the
// device's format once (ahead, on a thread of its own, for the clips prepared) and kept for as
// long as the output lives.
class MixerAudioOutput : public AudioOutput {
  public:
    // Opens the device; nullptr, with SDL's reason in `error`, when there is none to open.
    static std::unique_ptr<MixerAudioOutput> open(std::string& error);
    // open() in two steps, so that the slow one may run beside other work: SDL's audio
    // subsystem, started on the thread that starts SDL's others (false, with the reason, when it
    // cannot start), then the device, on any thread (it may take a tenth of a second to answer).
    // The output opened holds the subsystem's start; when none is, stop_subsystem() undoes it.
    static bool start_subsystem(std::string& error);
    static std::unique_ptr<MixerAudioOutput> open_device(std::string& error);
    static void stop_subsystem();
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
    void prepare(const std::vector<const SoundClip*>& clips) override;

    // What the mixer reports for a voice's channel.
    bool channel_playing(Voice voice) const;
    bool channel_paused(Voice voice) const;
    int channel_volume(Voice voice) const; // 0..MIX_MAX_VOLUME

  private:
    struct Converted {
        std::vector<uint8_t> bytes; // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    using Bytes = std::optional<std::vector<uint8_t>>; // none when the clip cannot be converted

    MixerAudioOutput(int frequency, uint16_t format, int channels);
    Mix_Chunk* chunk_for(const SoundClip& clip);
    Bytes convert(const SoundClip& clip) const; // touches nothing of the output's but its format
    bool valid(Voice voice) const;

    int frequency_;
    uint16_t format_;
    int channels_;
    std::map<const SoundClip*, Converted> converted_;
    std::map<const SoundClip*, std::future<Bytes>> coming_; // prepared, not yet played
    std::vector<std::thread> preparing_;
    std::vector<bool> in_use_; // by voice, which is the mixer channel
};

} // namespace eng

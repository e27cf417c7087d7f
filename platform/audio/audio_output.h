#pragma once

#include <vector>

namespace eng {

struct SoundClip;

// Where audio sources send their sound: the sound device in a window, nothing when headless.
// Provided to the World as a service; each source holds one voice of it.
class AudioOutput {
  public:
    using Voice = int;

    virtual ~AudioOutput() = default;

    virtual Voice open_voice() = 0;
    virtual void close_voice(Voice voice) = 0;
    // Starts `clip` from its beginning on `voice`, in place of whatever the voice was playing.
    // `loop` repeats it until stopped; `volume` is 0..1.
    virtual void play(Voice voice, const SoundClip& clip, bool loop, float volume) = 0;
    virtual void pause(Voice voice) = 0;
    virtual void resume(Voice voice) = 0;
    virtual void stop(Voice voice) = 0;
    virtual void set_volume(Voice voice, float volume) = 0;
    // Readies `clips` for playing, in the background where the output can, so that a first
    // play() waits at most for what is left of its clip's preparation. The clips must outlive the
    // output.
    virtual void prepare(const std::vector<const SoundClip*>& clips) { (void)clips; }
};

} // namespace eng

#pragma once

#include "platform/audio/audio_output.h"
#include "platform/engine/component.h"
#include "platform/engine/type_registry.h"

namespace eng {

struct SoundClip;

// Plays one clip through the World's AudioOutput (silently when there is none). Its time is real
// time: a clip goes on playing while the game is paused at time scale 0.
class AudioSource : public Component {
  public:
    const SoundClip* clip = nullptr;
    bool loop = false;
    float volume = 1;         // 0..1
    bool mute = false;        // plays on at volume 0
    bool playOnAwake = false; // plays each time the object is switched on
    // Written by the source, read by the state dump; values from a scene file are ignored.
    bool isPlaying = false;
    int playCount = 0; // times it has been asked to play and did

    static void describe(TypeBuilder<AudioSource>& t);

    // Starts the clip from its beginning, or resumes it when paused; a loop that is already
    // playing goes on undisturbed. A source whose object is switched off, or with no clip, stays
    // silent.
    void play();
    void pause();
    void stop();
    void set_mute(bool muted);
    bool is_playing() const { return playing_; }

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;
    void on_destroy() override;

  private:
    double position() const; // seconds into the clip
    double now() const;
    float audible_volume() const;
    AudioOutput* output();            // the provided output, holding a voice on it
    AudioOutput* live_output() const; // the output of its voice, while still provided
    void set_playing(bool playing);
    void release_voice();

    AudioOutput* output_ = nullptr; // the one its voice came from
    AudioOutput::Voice voice_ = -1;
    bool playing_ = false;
    bool paused_ = false;
    double played_before_ = 0; // seconds played up to the last pause
    double resumed_at_ = 0;    // real clock at the last start or resume
    float applied_volume_ = -1;
};

} // namespace eng

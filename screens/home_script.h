#pragma once

#include "platform/engine/game_object.h"

namespace eng {
class AudioSource;
class UiImage;
struct Sprite;
} // namespace eng

namespace dw {

// The home screen: it undoes a pause left over from a run, starts its music when sound is on,
// connects the advertising component, switches sound on and off, and starts a run.
class HomeScript : public eng::Component {
  public:
    eng::Ref<eng::UiImage> soundBtn;
    const eng::Sprite* soundOn = nullptr;
    const eng::Sprite* soundOff = nullptr;
    eng::Ref<eng::AudioSource> sound;
    eng::Ref<eng::AudioSource> themeMusic;

    static void describe(eng::TypeBuilder<HomeScript>& t);

    void start() override;
    void PlayGame();
    void OnOffSound();

  private:
    void show_sound_picture(const eng::Sprite* picture);
};

} // namespace dw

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
    eng::Ref<eng::UiImage> sound_btn;
    const eng::Sprite* sound_on_picture = nullptr;
    const eng::Sprite* sound_off_picture = nullptr;
    eng::Ref<eng::AudioSource> sound;
    eng::Ref<eng::AudioSource> theme_music;

    static void describe(eng::TypeBuilder<HomeScript>& t);

    void start() override;
    void play_game();
    void on_off_sound();

  private:
    void show_sound_picture(const eng::Sprite* picture);
};

} // namespace dw

#pragma once

#include "core/singleton.h"

#include <string_view>

namespace eng {
class AudioSource;
class UiImage;
class UiText;
struct Sprite;
} // namespace eng

namespace dw {

class AutoObjectSpawner;
class GameController;
class Player;

// The run scene's screen controller: the pre-run, running, pause and game-over screens, the
// casual-mode switch, the star counter, the scene's shared audio sources, and the device settings
// (orientation, vibration, sound).
class UiManager : public Singleton<UiManager> {
  public:
    eng::Ref<GameController> game_controller;
    eng::Ref<Player> player;
    int is_enemy_off = 0;
    // The object of the snowball spawner, found by the spawner's registered type name when casual
    // mode is switched off.
    eng::Ref<AutoObjectSpawner> object_spawner;
    eng::Ref<eng::GameObject> pause_btn;
    eng::Ref<eng::GameObject> head_btn;
    eng::Ref<eng::GameObject> face_btn;
    eng::Ref<eng::GameObject> scarf_btn;
    eng::Ref<eng::GameObject> hat_btn;
    eng::Ref<eng::GameObject> custom_arrow;
    eng::Ref<eng::GameObject> energy_meter_arrow;
    eng::Ref<eng::GameObject> enemy;
    eng::Ref<eng::GameObject> casual_mode_text;
    eng::Ref<eng::GameObject> score_casual;
    eng::Ref<eng::GameObject> score_normal;
    eng::Ref<eng::GameObject> paused;
    eng::Ref<eng::GameObject> game_over_panel;
    eng::Ref<eng::UiImage> sound_btn;
    const eng::Sprite* sound_on_picture = nullptr;
    const eng::Sprite* sound_off_picture = nullptr;
    eng::Ref<eng::UiText> star_text;
    eng::Ref<eng::UiText> casual_mode_button_text;
    eng::Ref<eng::AudioSource> sound;
    eng::Ref<eng::AudioSource> star;
    eng::Ref<eng::AudioSource> count_down;
    eng::Ref<eng::AudioSource> theme_music;
    eng::Ref<eng::AudioSource> drone_hit_sound;
    eng::Ref<eng::AudioSource> game_over_sound;
    eng::Ref<eng::AudioSource> bubble_popping_sound;
    eng::Ref<eng::AudioSource> collect_bubble_sound;

    static void describe(eng::TypeBuilder<UiManager>& t);

    void start() override;
    void update() override;

    void check_sound();
    void game_is_started();
    void update_star(int starAmount);
    void game_over();
    void pause_clicked();
    void resume_clicked();
    void toggle_enemy();
    void back_home_clicked();
    void play_again_or_home_clicked(int sceneIndex);
    void reward_video_play();

    void ask_orientation();
    void ask_vibration();
    void on_off_sound();

  private:
    void mute_effects(bool muted);
    void play_click();
    void restart_snowballs();
    bool running() const;
};

} // namespace dw

#pragma once

#include "core/singleton.h"

namespace eng {
class AudioSource;
class UiText;
} // namespace eng

namespace dw {

class GameController;
class Player;

// The run scene's screen controller: the sound setting, the switch from the pre-run screen to the
// running screen, the star counter, and pause.
class UIManager : public Singleton<UIManager> {
  public:
    eng::Ref<GameController> gameController;
    eng::Ref<Player> player;
    eng::Ref<eng::GameObject> pauseBtn;
    eng::Ref<eng::GameObject> headBtn;
    eng::Ref<eng::GameObject> faceBtn;
    eng::Ref<eng::GameObject> scarfBtn;
    eng::Ref<eng::GameObject> hatBtn;
    eng::Ref<eng::GameObject> customArrow;
    eng::Ref<eng::GameObject> energyMeterArrow;
    eng::Ref<eng::GameObject> casualmodeTXT;
    eng::Ref<eng::GameObject> paused;
    eng::Ref<eng::GameObject> gameOver;
    eng::Ref<eng::UiText> starTxt;
    eng::Ref<eng::AudioSource> sound;
    eng::Ref<eng::AudioSource> countDown;
    eng::Ref<eng::AudioSource> themeMusic;

    static void describe(eng::TypeBuilder<UIManager>& t);

    void start() override;
    void CheckSound();
    void GameIsStarted();
    void UpdateStar(int starAmount);
    void PauseBtn_Onclick();
    void ResumeBtn_Onclick();

  private:
    void play_click();
};

} // namespace dw

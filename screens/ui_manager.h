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
    GameController* gameController = nullptr;
    Player* player = nullptr;
    eng::GameObject* pauseBtn = nullptr;
    eng::GameObject* headBtn = nullptr;
    eng::GameObject* faceBtn = nullptr;
    eng::GameObject* scarfBtn = nullptr;
    eng::GameObject* hatBtn = nullptr;
    eng::GameObject* customArrow = nullptr;
    eng::GameObject* energyMeterArrow = nullptr;
    eng::GameObject* casualmodeTXT = nullptr;
    eng::GameObject* paused = nullptr;
    eng::GameObject* gameOver = nullptr;
    eng::UiText* starTxt = nullptr;
    eng::AudioSource* sound = nullptr;
    eng::AudioSource* star = nullptr;
    eng::AudioSource* countDown = nullptr;
    eng::AudioSource* themeMusic = nullptr;
    eng::AudioSource* dronehit = nullptr;
    eng::AudioSource* gameover = nullptr;
    eng::AudioSource* bubblepopping = nullptr;
    eng::AudioSource* collectbubble = nullptr;

    static void describe(eng::TypeBuilder<UIManager>& t);

    void start() override;
    void CheckSound();
    void GameIsStarted();
    void UpdateStar(int starAmount);
    void GameOver();
    void PauseBtn_Onclick();
    void ResumeBtn_Onclick();
    void RewardVideoPlay();

  private:
    void play_click();
};

} // namespace dw

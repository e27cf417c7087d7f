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

class GameController;
class Player;

// The run scene's screen controller: the pre-run, running, pause and game-over screens, the
// casual-mode switch, the star counter, the scene's shared audio sources, and the device settings
// (orientation, vibration, sound).
class UIManager : public Singleton<UIManager> {
  public:
    GameController* gameController = nullptr;
    Player* player = nullptr;
    int isEnemyOff = 0;
    // The object of the snowball spawner, found by the spawner's registered type name when casual
    // mode is switched off.
    eng::GameObject* spawnCNTR = nullptr;
    eng::GameObject* pauseBtn = nullptr;
    eng::GameObject* headBtn = nullptr;
    eng::GameObject* faceBtn = nullptr;
    eng::GameObject* scarfBtn = nullptr;
    eng::GameObject* hatBtn = nullptr;
    eng::GameObject* customArrow = nullptr;
    eng::GameObject* energyMeterArrow = nullptr;
    eng::GameObject* enemy = nullptr;
    eng::GameObject* casualmodeTXT = nullptr;
    eng::GameObject* ScoreCasual = nullptr;
    eng::GameObject* ScoreNormal = nullptr;
    eng::GameObject* paused = nullptr;
    eng::GameObject* gameOver = nullptr;
    eng::UiImage* soundBtn = nullptr;
    const eng::Sprite* soundOn = nullptr;
    const eng::Sprite* soundOff = nullptr;
    eng::UiText* starTxt = nullptr;
    eng::UiText* CasualModeBTNText = nullptr;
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
    void update() override;

    void CheckSound();
    void GameIsStarted();
    void UpdateStar(int starAmount);
    void GameOver();
    void PauseBtn_Onclick();
    void ResumeBtn_Onclick();
    void enemyBTNonoff();
    void BackHomeBtn_Onclick();
    void PlayAgainOrBackHomeBtn_Onclick(int sceneIndex);
    void RewardVideoPlay();

    void DWOrientation();
    void DWVibrationON();
    void OnOffSound();

  private:
    void mute_effects(bool muted);
    void play_click();
    void restart_snowballs();
    bool running() const;
    int read_pref(std::string_view key, int fallback) const;
    void store_pref(std::string_view key, int value);
};

} // namespace dw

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
class UIManager : public Singleton<UIManager> {
  public:
    eng::Ref<GameController> gameController;
    eng::Ref<Player> player;
    int isEnemyOff = 0;
    // The object of the snowball spawner, found by the spawner's registered type name when casual
    // mode is switched off.
    eng::Ref<AutoObjectSpawner> spawnCNTR;
    eng::Ref<eng::GameObject> pauseBtn;
    eng::Ref<eng::GameObject> headBtn;
    eng::Ref<eng::GameObject> faceBtn;
    eng::Ref<eng::GameObject> scarfBtn;
    eng::Ref<eng::GameObject> hatBtn;
    eng::Ref<eng::GameObject> customArrow;
    eng::Ref<eng::GameObject> energyMeterArrow;
    eng::Ref<eng::GameObject> enemy;
    eng::Ref<eng::GameObject> casualmodeTXT;
    eng::Ref<eng::GameObject> ScoreCasual;
    eng::Ref<eng::GameObject> ScoreNormal;
    eng::Ref<eng::GameObject> paused;
    eng::Ref<eng::GameObject> gameOver;
    eng::Ref<eng::UiImage> soundBtn;
    const eng::Sprite* soundOn = nullptr;
    const eng::Sprite* soundOff = nullptr;
    eng::Ref<eng::UiText> starTxt;
    eng::Ref<eng::UiText> CasualModeBTNText;
    eng::Ref<eng::AudioSource> sound;
    eng::Ref<eng::AudioSource> star;
    eng::Ref<eng::AudioSource> countDown;
    eng::Ref<eng::AudioSource> themeMusic;
    eng::Ref<eng::AudioSource> dronehit;
    eng::Ref<eng::AudioSource> gameover;
    eng::Ref<eng::AudioSource> bubblepopping;
    eng::Ref<eng::AudioSource> collectbubble;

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
};

} // namespace dw

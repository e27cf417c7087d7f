#pragma once

#include "core/singleton.h"

#include <string>

namespace eng {
class Animator;
class Camera;
class Collider;
class UiText;
} // namespace eng

namespace dw {

class BubbleShieldTimer;
class GameController;
class Health;
class UIManager;

// The character: run start with its countdown, the slide along one of two diagonals, the flip on
// a tap, the bounce at the screen's sides and the camera that follows it down; what it meets on
// the slope, with its moods, the shield and the speed burst; the crash and the continue.
class Player : public Singleton<Player> {
  public:
    GameController* gameController = nullptr;
    UIManager* uiManager = nullptr;
    eng::GameObject* instructiontext = nullptr;
    float rightConstraint = 0;
    float leftConstraint = 0;
    eng::Camera* cam = nullptr;
    eng::GameObject* StartCountDownLayer = nullptr;
    eng::UiText* StartCountDownTXT = nullptr;
    float currentTime = 0;
    float startingTime = 4;
    bool NewGameStarting = false;

  private:
    eng::Transform* thisTransform = nullptr;
    eng::Transform* spriteTransform = nullptr;
    float speed = 1;

  public:
    int direction = -1;
    float zAngleValue = 30;
    eng::Animator* spriteAnim = nullptr;
    bool isDead = false;
    eng::Transform* mainCamera = nullptr;
    float mainCameraOffset = 40;
    bool readyToGo = false;
    bool handDown = false;
    bool clickDone = false;

    // Contacts, moods, the shield and the speed burst.
    int boostON = 0;
    eng::GameObject* BoostText = nullptr;
    eng::GameObject* Bubble = nullptr;
    bool BubbleShieldOn = false;
    BubbleShieldTimer* bubbleshieldtimerCNTR = nullptr;
    Health* healthCTRL = nullptr;
    eng::GameObject* HappyLayer = nullptr;
    eng::GameObject* OuchLayer = nullptr;
    eng::GameObject* YumLayer = nullptr;
    eng::GameObject* ScaredLayer = nullptr;
    int isspeedboost = 0;

    // The crash and the continue.
    eng::GameObject* explosion = nullptr;
    int checkforad = 0;
    int newvertscoreGC = 0;
    int casualnewvertscoreGC = 0;
    eng::GameObject* thisEnemy = nullptr;

    static void describe(eng::TypeBuilder<Player>& t);

    void start() override;
    void update() override;
    void late_update() override;

    void on_trigger_enter(eng::Collider& other) override;

    void HandDown();
    void HandUp();
    eng::Routine StartGameDelayLaunch();
    void HandleMovement();
    void WallCheck();

    eng::Routine HappyTimer();
    eng::Routine OuchTimer();
    eng::Routine YumTimer();
    eng::Routine ScaredTimer();
    eng::Routine bonusBubble();
    void SpeedBurstBtn();
    eng::Routine speedBurst();

    void endGame();
    void PlayGameOverMusic();
    void rewardvideocompleted();
    eng::Routine DelayPlayerRestart();
    eng::Routine resetMountain();
    eng::Routine resetEnemy();

    float current_speed() const { return speed; }
    eng::GameObject* sprite_object() const;

  private:
    eng::Routine show_for_a_second(eng::GameObject* layer);
    void submit_scores();
    void flip();
    void movement_step();
    void countdown_step();

    // Whether the press that began last is still held: a flip guards against further flips
    // only while that press lasts.
    bool pressHeld = false;
};

} // namespace dw

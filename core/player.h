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
    eng::Ref<GameController> gameController;
    eng::Ref<UIManager> uiManager;
    eng::Ref<eng::GameObject> instructiontext;
    float rightConstraint = 0;
    float leftConstraint = 0;
    eng::Ref<eng::Camera> cam;
    eng::Ref<eng::GameObject> StartCountDownLayer;
    eng::Ref<eng::UiText> StartCountDownTXT;
    float currentTime = 0;
    float startingTime = 4;
    bool NewGameStarting = false;

  private:
    eng::Ref<eng::Transform> thisTransform;
    eng::Ref<eng::Transform> spriteTransform;
    float speed = 1;

  public:
    int direction = -1;
    float zAngleValue = 30;
    eng::Ref<eng::Animator> spriteAnim;
    bool isDead = false;
    eng::Ref<eng::Transform> mainCamera;
    float mainCameraOffset = 40;
    bool readyToGo = false;
    bool handDown = false;
    bool clickDone = false;

    // Contacts, moods, the shield and the speed burst.
    int boostON = 0;
    eng::Ref<eng::GameObject> BoostText;
    eng::Ref<eng::GameObject> Bubble;
    bool BubbleShieldOn = false;
    eng::Ref<BubbleShieldTimer> bubbleshieldtimerCNTR;
    eng::Ref<Health> healthCTRL;
    eng::Ref<eng::GameObject> HappyLayer;
    eng::Ref<eng::GameObject> OuchLayer;
    eng::Ref<eng::GameObject> YumLayer;
    eng::Ref<eng::GameObject> ScaredLayer;
    int isspeedboost = 0;

    // The crash and the continue.
    eng::Ref<eng::GameObject> explosion;
    int checkforad = 0;
    int newvertscoreGC = 0;
    int casualnewvertscoreGC = 0;
    eng::Ref<eng::GameObject> thisEnemy;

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
    // Where the centre turns back: the walls, less half the drawn character.
    float bounce_left() const { return leftConstraint + half_width_; }
    float bounce_right() const { return rightConstraint - half_width_; }

  private:
    eng::GameObject* sprite_object() const;
    eng::Routine show_for_a_second(eng::Ref<eng::GameObject> layer);
    void submit_scores();
    void flip();
    void movement_step();
    void countdown_step();
    void keep_to_slope();
    float drawn_half_width() const;

    // Whether the press that began last is still held: a flip guards against further flips
    // only while that press lasts.
    bool pressHeld = false;
    float half_width_ = 0;
};

} // namespace dw

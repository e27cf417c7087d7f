#pragma once

#include "core/singleton.h"

#include <string>

namespace eng {
class Animator;
class Camera;
class UiText;
} // namespace eng

namespace dw {

class GameController;
class UIManager;

// The character: run start with its countdown, the slide along one of two diagonals, the flip on
// a tap, the bounce at the screen's sides and the camera that follows it down; the speed burst.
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

    // The speed burst.
    int boostON = 0;
    eng::Ref<eng::GameObject> BoostText;
    int isspeedboost = 0;
    eng::Ref<eng::GameObject> ScaredLayer;

    static void describe(eng::TypeBuilder<Player>& t);

    void start() override;
    void update() override;
    void late_update() override;

    void HandDown();
    void HandUp() { clickDone = false; }
    eng::Routine StartGameDelayLaunch();
    void HandleMovement();
    void WallCheck();

    void SpeedBurstBtn();
    eng::Routine speedBurst();
    eng::Routine ScaredTimer();

    float current_speed() const { return speed; }

  private:
    void flip();
    void movement_step();
    void countdown_step();
};

} // namespace dw

#include "core/player.h"

#include "core/game_controller.h"
#include "core/shown.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/services/advertising.h"
#include "platform/ui/ui_text.h"
#include "screens/ui_manager.h"

#include <cmath>

namespace dw {

void Player::describe(eng::TypeBuilder<Player>& t) {
    t.field("gameController", &Player::gameController)
        .field("uiManager", &Player::uiManager)
        .field("instructiontext", &Player::instructiontext)
        .field("rightConstraint", &Player::rightConstraint)
        .field("leftConstraint", &Player::leftConstraint)
        .field("cam", &Player::cam)
        .field("StartCountDownLayer", &Player::StartCountDownLayer)
        .field("StartCountDownTXT", &Player::StartCountDownTXT)
        .field("currentTime", &Player::currentTime)
        .field("startingTime", &Player::startingTime)
        .field("NewGameStarting", &Player::NewGameStarting)
        .field("thisTransform", &Player::thisTransform)
        .field("spriteTransform", &Player::spriteTransform)
        .field("speed", &Player::speed)
        .field("direction", &Player::direction)
        .field("zAngleValue", &Player::zAngleValue)
        .field("spriteAnim", &Player::spriteAnim)
        .field("isDead", &Player::isDead)
        .field("mainCamera", &Player::mainCamera)
        .field("mainCameraOffset", &Player::mainCameraOffset)
        .field("readyToGo", &Player::readyToGo)
        .field("handDown", &Player::handDown)
        .field("clickDone", &Player::clickDone)
        .field("boostON", &Player::boostON)
        .field("BoostText", &Player::BoostText)
        .field("isspeedboost", &Player::isspeedboost)
        .field("ScaredLayer", &Player::ScaredLayer)
        .method("HandDown", &Player::HandDown)
        .method("HandUp", &Player::HandUp)
        .method("SpeedBurstBtn", &Player::SpeedBurstBtn);
}

void Player::start() {
    if (auto* ads = world().services().find<eng::Advertising>()) ads->remove_banner();
    boostON = 0;
    isspeedboost = 0;
    set_shown(instructiontext, true);
    set_shown(BoostText, false);
    gameController = GameController::Instance(world());
    uiManager = UIManager::Instance(world());
    cam = eng::Camera::main(world());
    if (cam) {
        mainCamera = &cam->transform();
        mainCameraOffset = thisTransform->position().y - mainCamera->position().y;
        // Measured once: the edges are not followed if the screen changes during the scene.
        leftConstraint = cam->screen_to_world({0, 0, 0}).x;
        rightConstraint = cam->screen_to_world({static_cast<float>(cam->pixel_width()), 0, 0}).x;
    }
    spriteAnim =
        spriteTransform ? spriteTransform->game_object().get_component<eng::Animator>() : nullptr;
    currentTime = startingTime;
}

void Player::update() {
    if (isDead) {
        set_shown(BoostText, false);
    } else if (readyToGo) {
        HandleMovement();
        WallCheck();
    }
    if (NewGameStarting) countdown_step();
}

// The three tests run one after another on the value after the subtraction.
void Player::countdown_step() {
    currentTime -= world().time().delta;
    auto say = [&](const std::string& text) {
        if (StartCountDownTXT) StartCountDownTXT->set_text(text);
    };
    if (currentTime <= 3) say(std::to_string(static_cast<int>(std::round(currentTime))));
    if (currentTime <= 0.5f) say("Go!");
    if (currentTime <= 0) {
        NewGameStarting = false;
        set_shown(StartCountDownLayer, false);
        currentTime = startingTime;
        say("Get Ready!");
    }
}

void Player::late_update() {
    if (!mainCamera || !thisTransform) return;
    eng::Vec3 p = mainCamera->position();
    mainCamera->set_position({p.x, thisTransform->position().y - mainCameraOffset, p.z});
}

void Player::HandDown() {
    if (!readyToGo) {
        start_routine(StartGameDelayLaunch());
        set_shown(instructiontext, false);
        set_shown(StartCountDownLayer, true);
        NewGameStarting = true;
    }
    if (!clickDone) handDown = true;
}

eng::Routine Player::StartGameDelayLaunch() {
    // A fixed 4 s, side by side with the countdown display.
    co_await wait(4.0f);
    readyToGo = true;
    if (spriteAnim) spriteAnim->set_enabled(true);
    if (uiManager) uiManager->GameIsStarted();
}

void Player::HandleMovement() {
    if (handDown) flip();
    movement_step();
}

void Player::WallCheck() {
    if (transform().position().x < leftConstraint) {
        flip();
        movement_step();
        clickDone = false;
    }
    if (transform().position().x > rightConstraint) {
        flip();
        movement_step();
        clickDone = false;
    }
}

void Player::flip() {
    handDown = false;
    clickDone = true;
    zAngleValue = zAngleValue == 30 ? -30.0f : 30.0f;
    thisTransform->set_rotation(zAngleValue);
    eng::Vec3 s = spriteTransform->local_scale();
    spriteTransform->set_local_scale({-s.x, s.y, s.z});
    spriteTransform->set_local_rotation(-zAngleValue);
    direction = -direction;
}

void Player::movement_step() {
    eng::Vec3 step =
        transform().right() * (world().time().delta * speed * static_cast<float>(direction));
    thisTransform->set_position(thisTransform->position() + step);
}

void Player::SpeedBurstBtn() {
    if (boostON >= 1) start_routine(speedBurst());
}

eng::Routine Player::speedBurst() {
    set_shown(BoostText, false);
    boostON = 0;
    speed = 10;
    isspeedboost = 1;
    start_routine(ScaredTimer());
    co_await wait(5.0f);
    speed = 5;
    isspeedboost = 0;
}

eng::Routine Player::ScaredTimer() {
    set_shown(ScaredLayer, true);
    co_await wait(1.0f);
    set_shown(ScaredLayer, false);
}

} // namespace dw

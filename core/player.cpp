#include "core/player.h"

#include "core/effect_sound.h"
#include "core/game_controller.h"
#include "core/harmful.h"
#include "core/health.h"
#include "core/leaderboard_names.h"
#include "core/read_pref.h"
#include "core/shown.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/advertising.h"
#include "platform/services/camera_shaker.h"
#include "platform/services/game_services.h"
#include "platform/services/vibration.h"
#include "platform/store/achievements.h"
#include "platform/ui/ui_text.h"
#include "screens/ui_manager.h"
#include "world/bubble_shield_timer.h"
#include "world/platform_generator.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace dw {

void Player::describe(eng::TypeBuilder<Player>& t) {
    t.field("gameController", &Player::gameController)
        .optional("found at start: the world's GameController")
        .field("uiManager", &Player::uiManager)
        .optional("found at start: the world's UIManager")
        .field("instructiontext", &Player::instructiontext)
        .field("rightConstraint", &Player::rightConstraint)
        .field("leftConstraint", &Player::leftConstraint)
        .field("cam", &Player::cam)
        .optional("found at start: the main camera")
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
        .optional("found at start on the sprite")
        .field("isDead", &Player::isDead)
        .field("mainCamera", &Player::mainCamera)
        .optional("found at start: the main camera's transform")
        .field("mainCameraOffset", &Player::mainCameraOffset)
        .field("readyToGo", &Player::readyToGo)
        .field("handDown", &Player::handDown)
        .field("clickDone", &Player::clickDone)
        .field("boostON", &Player::boostON)
        .field("BoostText", &Player::BoostText)
        .field("Bubble", &Player::Bubble)
        .field("BubbleShieldOn", &Player::BubbleShieldOn)
        .field("bubbleshieldtimerCNTR", &Player::bubbleshieldtimerCNTR)
        .optional("found when first needed: the scene's shield timer")
        .field("healthCTRL", &Player::healthCTRL)
        .optional("found when first needed: the scene's Health")
        .field("HappyLayer", &Player::HappyLayer)
        .field("OuchLayer", &Player::OuchLayer)
        .field("YumLayer", &Player::YumLayer)
        .field("ScaredLayer", &Player::ScaredLayer)
        .field("isspeedboost", &Player::isspeedboost)
        .field("explosion", &Player::explosion)
        .field("checkforad", &Player::checkforad)
        .field("newvertscoreGC", &Player::newvertscoreGC)
        .field("casualnewvertscoreGC", &Player::casualnewvertscoreGC)
        .field("thisEnemy", &Player::thisEnemy)
        .method("HandDown", &Player::HandDown)
        .method("HandUp", &Player::HandUp)
        .method("SpeedBurstBtn", &Player::SpeedBurstBtn)
        .method("rewardvideocompleted", &Player::rewardvideocompleted);
}

void Player::start() {
    world().services().get<eng::Advertising>().remove_banner();
    // However often it is continued, a run keeps one row on each board.
    world().services().get<eng::GameServices>().begin_run();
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
    keep_to_slope();
    half_width_ = drawn_half_width();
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
    pressHeld = true;
    if (!readyToGo) {
        start_routine(StartGameDelayLaunch());
        set_shown(instructiontext, false);
        set_shown(StartCountDownLayer, true);
        NewGameStarting = true;
    }
    if (!clickDone) handDown = true;
}

void Player::HandUp() {
    pressHeld = false;
    clickDone = false;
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

// The drawn edge, not the centre, meets the wall; only a slide toward the wall turns back, so a
// character left outside (by a continue, say) slides in rather than shaking in place.
void Player::WallCheck() {
    float x = transform().position().x;
    float heading = transform().right().x * static_cast<float>(direction);
    bool at_left = x < bounce_left() && heading < 0;
    bool at_right = x > bounce_right() && heading > 0;
    if (!at_left && !at_right) return;
    flip();
    movement_step();
    clickDone = false;
}

// The guard lasts only while the press that asked for the flip is held: a flip made later, on the
// first movement frame after a countdown, must not swallow the next tap.
void Player::flip() {
    handDown = false;
    clickDone = pressHeld;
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

// Every tag the character knows; at most one row applies, since an object has one tag.
void Player::on_trigger_enter(eng::Collider& other) {
    eng::GameObject& touched = other.game_object();
    const std::string& tag = touched.tag();
    // The shown bubble has already met it (ShieldBubble) and stopped it there.
    if (BubbleShieldOn && is_harmful(tag)) return;
    if (tag == Constants::tag_3) {
        if (gameController) gameController->UpdateStar();
        touched.set_active(false);
        start_routine(show_for_a_second(HappyLayer));
        if (uiManager) play_effect(world(), uiManager->star);
    } else if (tag == Constants::tag_4) {
        if (gameController) gameController->UpdateStar();
        touched.set_active(false);
        boostON = 2;
        set_shown(BoostText, true);
        start_routine(show_for_a_second(HappyLayer));
        if (uiManager) play_effect(world(), uiManager->star);
    } else if (tag == Constants::tag_7) {
        // Taken: nothing else would ever free it, its own timed removal ends with it switched off.
        touched.set_active(false);
        world().destroy(touched);
        if (!BubbleShieldOn) start_routine(bonusBubble());
        start_routine(show_for_a_second(HappyLayer));
    } else if (tag == Constants::tag_8) {
        touched.set_active(false);
        if (uiManager) play_effect(world(), uiManager->dronehit);
        healthCTRL = world().find_first<Health>();
        if (healthCTRL) healthCTRL->bulletHit();
        start_routine(show_for_a_second(OuchLayer));
    } else if (tag == Constants::tag_9 || tag == Constants::tag_10 || tag == Constants::tag_11) {
        if (gameController) gameController->UpdateStar();
        touched.set_active(false);
        start_routine(show_for_a_second(YumLayer));
    } else if (tag == Constants::tag_2 || tag == Constants::tag_12) {
        endGame();
    }
}

// Each mood shows its layer for a second; an earlier routine of the same layer hides it early.
eng::Routine Player::show_for_a_second(eng::Ref<eng::GameObject> layer) {
    set_shown(layer, true);
    co_await wait(1.0f);
    set_shown(layer, false);
}

eng::Routine Player::bonusBubble() {
    if (uiManager) play_effect(world(), uiManager->collectbubble);
    BubbleShieldOn = true;
    set_shown(Bubble, true);
    bubbleshieldtimerCNTR = world().find_first<BubbleShieldTimer>();
    if (bubbleshieldtimerCNTR) bubbleshieldtimerCNTR->resetBubbleTimer();
    co_await wait(10.0f);
    if (uiManager) play_effect(world(), uiManager->bubblepopping);
    set_shown(Bubble, false);
    BubbleShieldOn = false;
}

void Player::SpeedBurstBtn() {
    if (boostON >= 1) start_routine(speedBurst());
}

eng::Routine Player::speedBurst() {
    set_shown(BoostText, false);
    boostON = 0;
    speed = 10;
    isspeedboost = 1;
    start_routine(show_for_a_second(ScaredLayer));
    co_await wait(5.0f);
    speed = 5;
    isspeedboost = 0;
}

// A wide screen shows more than the slope: the walls are the slope's sides, where its stages and
// hazards are, not the screen's.
void Player::keep_to_slope() {
    PlatformGenerator* generator = world().find_first<PlatformGenerator>();
    if (!generator) return;
    std::optional<float> half = generator->slope_half_width();
    if (!half) return;
    float middle = generator->transform().position().x;
    leftConstraint = std::max(leftConstraint, middle - *half);
    rightConstraint = std::min(rightConstraint, middle + *half);
}

float Player::drawn_half_width() const {
    if (!spriteTransform) return 0.0f;
    auto* picture = spriteTransform->game_object().get_component<eng::SpriteRenderer>();
    std::optional<eng::Bounds> box = picture ? picture->world_bounds() : std::nullopt;
    return box ? (box->max.x - box->min.x) / 2 : 0.0f;
}

eng::GameObject* Player::sprite_object() const {
    return spriteTransform ? &spriteTransform->game_object() : nullptr;
}

// A crash while already crashed plays no second game-over sound, but shakes, saves, submits and
// vibrates again.
void Player::endGame() {
    if (!isDead) {
        healthCTRL = world().find_first<Health>();
        if (healthCTRL) healthCTRL->say_cause("Crashed!");
    }
    PlayGameOverMusic();
    isDead = true;
    set_shown(sprite_object(), false);
    set_shown(explosion, true);
    bubbleshieldtimerCNTR = world().find_first<BubbleShieldTimer>();
    if (bubbleshieldtimerCNTR) set_shown(bubbleshieldtimerCNTR->shieldUI, false);
    world().services().get<eng::CameraShaker>().shake_once(8, 8, 0.1f, 0.1f);
    submit_scores();
    if (read_pref(world(), stored::DWVibrationOn) == 0)
        world().services().get<eng::Vibration>().vibrate();
}

// The star count is read, the progress saved, then the run's three scores go to the boards of the
// mode in force.
void Player::submit_scores() {
    int stars = gameController ? gameController->totalStars : 0;
    world().services().get<eng::Achievements>().save();
    bool casual = read_pref(world(), stored::CasualMode) >= 1;
    eng::GameServices& services = world().services().get<eng::GameServices>();
    auto submit = [&](int score, LeaderboardNames board) {
        services.submit_score(score, static_cast<int>(board));
    };
    if (casual) {
        submit(checkforad, LeaderboardNames::CasualLongestRun);
        submit(stars, LeaderboardNames::CasualMostStars);
        submit(casualnewvertscoreGC, LeaderboardNames::CasualLifeDistance);
    } else {
        submit(checkforad, LeaderboardNames::LongestRun);
        submit(stars, LeaderboardNames::MostStars);
        submit(newvertscoreGC, LeaderboardNames::LifeDistance);
    }
}

void Player::PlayGameOverMusic() {
    if (!isDead && uiManager) play_effect(world(), uiManager->gameover);
}

// The continue: the same run goes on after a countdown, a little higher up the slope.
void Player::rewardvideocompleted() {
    set_shown(explosion, false);
    if (uiManager) uiManager->GameIsStarted();
    start_routine(DelayPlayerRestart());
    start_routine(resetMountain());
    if (read_pref(world(), stored::CasualMode) == 0) start_routine(resetEnemy());
}

eng::Routine Player::DelayPlayerRestart() {
    NewGameStarting = true;
    set_shown(StartCountDownLayer, true);
    set_shown(sprite_object(), false);
    co_await wait(4.0f);
    set_shown(explosion, false);
    set_shown(sprite_object(), true);
    start_routine(bonusBubble());
    isDead = false;
    healthCTRL = world().find_first<Health>();
    if (healthCTRL) healthCTRL->resetMaxHealth();
    readyToGo = true;
    if (spriteAnim) spriteAnim->set_enabled(true);
    if (uiManager) uiManager->GameIsStarted();
}

// The slope behind was freed as the character went down: it is made again where the character
// and the view now are, so the continue lands on snow with fresh stages ahead.
eng::Routine Player::resetMountain() {
    co_await wait(4.0f);
    if (!thisTransform) co_return;
    PlatformGenerator* slope = world().find_first<PlatformGenerator>();
    std::optional<float> kept = slope ? slope->kept_top() : std::nullopt;
    eng::Vec3 p = thisTransform->position();
    thisTransform->set_position({p.x, p.y + 20, p.z});
    late_update();
    if (kept) slope->regrow(*kept);
}

eng::Routine Player::resetEnemy() {
    co_await wait(4.0f);
    if (!thisEnemy) co_return;
    eng::Vec3 p = thisEnemy->transform().position();
    thisEnemy->transform().set_position({p.x, p.y + 25, p.z});
}

} // namespace dw

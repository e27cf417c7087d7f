#include "core/player.h"

#include "core/effect_sound.h"
#include "core/game_controller.h"
#include "core/harmful.h"
#include "core/health.h"
#include "core/leaderboard_names.h"
#include "core/read_pref.h"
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
    t.field("gameController", &Player::game_controller)
        .optional("found at start: the world's GameController")
        .field("uiManager", &Player::ui_manager)
        .optional("found at start: the world's UIManager")
        .field("instructiontext", &Player::instruction_text)
        .field("rightConstraint", &Player::right_constraint)
        .field("leftConstraint", &Player::left_constraint)
        .field("cam", &Player::cam)
        .optional("found at start: the main camera")
        .field("StartCountDownLayer", &Player::start_count_down_layer)
        .field("StartCountDownTXT", &Player::start_count_down_text)
        .field("currentTime", &Player::current_time)
        .field("startingTime", &Player::starting_time)
        .field("NewGameStarting", &Player::new_game_starting)
        .field("thisTransform", &Player::this_transform)
        .field("spriteTransform", &Player::sprite_transform)
        .field("speed", &Player::speed)
        .field("direction", &Player::direction)
        .field("zAngleValue", &Player::z_angle)
        .field("spriteAnim", &Player::sprite_anim)
        .optional("found at start on the sprite")
        .field("isDead", &Player::is_dead)
        .field("mainCamera", &Player::main_camera_transform)
        .optional("found at start: the main camera's transform")
        .field("mainCameraOffset", &Player::main_camera_offset)
        .field("readyToGo", &Player::ready_to_go)
        .field("handDown", &Player::hand_is_down)
        .field("clickDone", &Player::click_done)
        .field("boostON", &Player::bursts_available)
        .field("BoostText", &Player::boost_text)
        .field("Bubble", &Player::bubble_layer)
        .field("BubbleShieldOn", &Player::bubble_shield_on)
        .field("bubbleshieldtimerCNTR", &Player::shield_timer)
        .optional("found when first needed: the scene's shield timer")
        .field("healthCTRL", &Player::health_component)
        .optional("found when first needed: the scene's Health")
        .field("HappyLayer", &Player::happy_layer)
        .field("OuchLayer", &Player::ouch_layer)
        .field("YumLayer", &Player::yum_layer)
        .field("ScaredLayer", &Player::scared_layer)
        .field("isspeedboost", &Player::speed_boosting)
        .field("explosion", &Player::explosion)
        .field("checkforad", &Player::submitted_distance)
        .field("newvertscoreGC", &Player::new_vert_score)
        .field("casualnewvertscoreGC", &Player::casual_new_vert_score)
        .field("thisEnemy", &Player::this_enemy)
        .method("HandDown", &Player::hand_down)
        .method("HandUp", &Player::hand_up)
        .method("SpeedBurstBtn", &Player::speed_burst_btn)
        .method("rewardvideocompleted", &Player::reward_video_completed);
}

void Player::start() {
    world().services().get<eng::Advertising>().remove_banner();
    // However often it is continued, a run keeps one row on each board.
    world().services().get<eng::GameServices>().begin_run();
    bursts_available = 0;
    speed_boosting = SpeedBurst::off;
    instruction_text->set_active(true);
    boost_text->set_active(false);
    game_controller = GameController::instance_of(world());
    ui_manager = UiManager::instance_of(world());
    cam = eng::Camera::main(world());
    if (cam) {
        main_camera_transform = &cam->transform();
        main_camera_offset = this_transform->position().y - main_camera_transform->position().y;
        // Measured once: the edges are not followed if the screen changes during the scene.
        left_constraint = cam->screen_to_world({0, 0, 0}).x;
        right_constraint = cam->screen_to_world({static_cast<float>(cam->pixel_width()), 0, 0}).x;
    }
    keep_to_slope();
    half_width_ = drawn_half_width();
    sprite_anim = sprite_transform->game_object().get_component<eng::Animator>();
    current_time = starting_time;
}

void Player::update() {
    if (is_dead) {
        boost_text->set_active(false);
    } else if (ready_to_go) {
        handle_movement();
        wall_check();
    }
    if (new_game_starting) countdown_step();
}

// The three tests run one after another on the value after the subtraction.
void Player::countdown_step() {
    current_time -= world().time().delta;
    auto say = [&](const std::string& text) { start_count_down_text->set_text(text); };
    if (current_time <= 3) say(std::to_string(static_cast<int>(std::round(current_time))));
    if (current_time <= 0.5f) say("Go!");
    if (current_time <= 0) {
        new_game_starting = false;
        start_count_down_layer->set_active(false);
        current_time = starting_time;
        say("Get Ready!");
    }
}

void Player::late_update() {
    if (!main_camera_transform) return;
    eng::Vec3 p = main_camera_transform->position();
    main_camera_transform->set_position(
        {p.x, this_transform->position().y - main_camera_offset, p.z});
}

void Player::hand_down() {
    press_held = true;
    if (!ready_to_go) {
        start_routine(start_game_delay_launch());
        instruction_text->set_active(false);
        start_count_down_layer->set_active(true);
        new_game_starting = true;
    }
    if (!click_done) hand_is_down = true;
}

void Player::hand_up() {
    press_held = false;
    click_done = false;
}

eng::Routine Player::start_game_delay_launch() {
    // A fixed 4 s, side by side with the countdown display.
    co_await wait(4.0f);
    ready_to_go = true;
    if (sprite_anim) sprite_anim->set_enabled(true);
    if (ui_manager) ui_manager->game_is_started();
}

void Player::handle_movement() {
    if (hand_is_down) flip();
    movement_step();
}

// The drawn edge, not the centre, meets the wall; only a slide toward the wall turns back, so a
// character left outside (by a continue, say) slides in rather than shaking in place.
void Player::wall_check() {
    float x = transform().position().x;
    float heading = transform().right().x * static_cast<float>(direction);
    bool at_left = x < bounce_left() && heading < 0;
    bool at_right = x > bounce_right() && heading > 0;
    if (!at_left && !at_right) return;
    flip();
    movement_step();
    click_done = false;
}

// The guard lasts only while the press that asked for the flip is held: a flip made later, on the
// first movement frame after a countdown, must not swallow the next tap.
void Player::flip() {
    hand_is_down = false;
    click_done = press_held;
    z_angle = z_angle == 30 ? -30.0f : 30.0f;
    this_transform->set_rotation(z_angle);
    eng::Vec3 s = sprite_transform->local_scale();
    sprite_transform->set_local_scale({-s.x, s.y, s.z});
    sprite_transform->set_local_rotation(-z_angle);
    direction = -direction;
}

void Player::movement_step() {
    eng::Vec3 step =
        transform().right() * (world().time().delta * speed * static_cast<float>(direction));
    this_transform->set_position(this_transform->position() + step);
}

// Every tag the character knows; at most one row applies, since an object has one tag.
void Player::on_trigger_enter(eng::Collider& other) {
    eng::GameObject& touched = other.game_object();
    const std::string& tag = touched.tag();
    // The shown bubble has already met it (ShieldBubble) and stopped it there.
    if (bubble_shield_on && is_harmful(tag)) return;
    if (tag == Constants::star_tag) {
        if (game_controller) game_controller->update_star();
        touched.set_active(false);
        start_routine(show_for_a_second(happy_layer));
        if (ui_manager) play_effect(world(), ui_manager->star);
    } else if (tag == Constants::star_burst_tag) {
        if (game_controller) game_controller->update_star();
        touched.set_active(false);
        bursts_available = 2;
        boost_text->set_active(true);
        start_routine(show_for_a_second(happy_layer));
        if (ui_manager) play_effect(world(), ui_manager->star);
    } else if (tag == Constants::bubble_tag) {
        // Taken: nothing else would ever free it, its own timed removal ends with it switched off.
        touched.set_active(false);
        world().destroy(touched);
        if (!bubble_shield_on) start_routine(bonus_bubble());
        start_routine(show_for_a_second(happy_layer));
    } else if (tag == Constants::bullet_tag) {
        touched.set_active(false);
        if (ui_manager) play_effect(world(), ui_manager->drone_hit_sound);
        health_component = world().find_first<Health>();
        if (health_component) health_component->bullet_hit();
        start_routine(show_for_a_second(ouch_layer));
    } else if (tag == Constants::donut_tag || tag == Constants::sugar_tag ||
               tag == Constants::chocolate_tag) {
        if (game_controller) game_controller->update_star();
        touched.set_active(false);
        start_routine(show_for_a_second(yum_layer));
    } else if (tag == Constants::danger_tag || tag == Constants::enemy_truck_tag) {
        end_game();
    }
}

// Each mood shows its layer for a second; an earlier routine of the same layer hides it early.
eng::Routine Player::show_for_a_second(eng::Ref<eng::GameObject> layer) {
    layer->set_active(true);
    co_await wait(1.0f);
    layer->set_active(false);
}

eng::Routine Player::bonus_bubble() {
    if (ui_manager) play_effect(world(), ui_manager->collect_bubble_sound);
    bubble_shield_on = true;
    bubble_layer->set_active(true);
    shield_timer = world().find_first<BubbleShieldTimer>();
    if (shield_timer) shield_timer->reset_bubble_timer();
    co_await wait(10.0f);
    if (ui_manager) play_effect(world(), ui_manager->bubble_popping_sound);
    bubble_layer->set_active(false);
    bubble_shield_on = false;
}

void Player::speed_burst_btn() {
    if (bursts_available >= 1) start_routine(speed_burst());
}

eng::Routine Player::speed_burst() {
    boost_text->set_active(false);
    bursts_available = 0;
    speed = 10;
    speed_boosting = SpeedBurst::on;
    start_routine(show_for_a_second(scared_layer));
    co_await wait(5.0f);
    speed = 5;
    speed_boosting = SpeedBurst::off;
}

// A wide screen shows more than the slope: the walls are the slope's sides, where its stages and
// hazards are, not the screen's.
void Player::keep_to_slope() {
    PlatformGenerator* generator = world().find_first<PlatformGenerator>();
    if (!generator) return;
    std::optional<float> half = generator->slope_half_width();
    if (!half) return;
    float middle = generator->transform().position().x;
    left_constraint = std::max(left_constraint, middle - *half);
    right_constraint = std::min(right_constraint, middle + *half);
}

float Player::drawn_half_width() const {
    auto* picture = sprite_transform->game_object().get_component<eng::SpriteRenderer>();
    std::optional<eng::Bounds> box = picture ? picture->world_bounds() : std::nullopt;
    return box ? (box->max.x - box->min.x) / 2 : 0.0f;
}

eng::GameObject& Player::sprite_object() const {
    return sprite_transform->game_object();
}

// A crash while already crashed plays no second game-over sound, but shakes, saves, submits and
// vibrates again.
void Player::end_game() {
    if (!is_dead) {
        health_component = world().find_first<Health>();
        if (health_component) health_component->say_cause("Crashed!");
    }
    play_game_over_music();
    is_dead = true;
    sprite_object().set_active(false);
    explosion->set_active(true);
    shield_timer = world().find_first<BubbleShieldTimer>();
    // The timer's display may be gone before the character (see BubbleShieldTimer).
    if (shield_timer && shield_timer->shield_ui) shield_timer->shield_ui->set_active(false);
    world().services().get<eng::CameraShaker>().shake_once(8, 8, 0.1f, 0.1f);
    submit_scores();
    if (read_pref(world(), stored::DWVibrationOn) == 0)
        world().services().get<eng::Vibration>().vibrate();
}

// The star count is read, the progress saved, then the run's three scores go to the boards of the
// mode in force.
void Player::submit_scores() {
    int stars = game_controller ? game_controller->total_stars : 0;
    world().services().get<eng::Achievements>().save();
    bool casual = read_pref(world(), stored::CasualMode) >= 1;
    eng::GameServices& services = world().services().get<eng::GameServices>();
    auto submit = [&](int score, LeaderboardNames board) {
        services.submit_score(score, static_cast<int>(board));
    };
    if (casual) {
        submit(submitted_distance, LeaderboardNames::CasualLongestRun);
        submit(stars, LeaderboardNames::CasualMostStars);
        submit(casual_new_vert_score, LeaderboardNames::CasualLifeDistance);
    } else {
        submit(submitted_distance, LeaderboardNames::LongestRun);
        submit(stars, LeaderboardNames::MostStars);
        submit(new_vert_score, LeaderboardNames::LifeDistance);
    }
}

void Player::play_game_over_music() {
    if (!is_dead && ui_manager) play_effect(world(), ui_manager->game_over_sound);
}

// The continue: the same run goes on after a countdown, a little higher up the slope.
void Player::reward_video_completed() {
    explosion->set_active(false);
    if (ui_manager) ui_manager->game_is_started();
    start_routine(delay_player_restart());
    start_routine(reset_mountain());
    if (read_pref(world(), stored::CasualMode) == 0) start_routine(reset_enemy());
}

eng::Routine Player::delay_player_restart() {
    new_game_starting = true;
    start_count_down_layer->set_active(true);
    sprite_object().set_active(false);
    co_await wait(4.0f);
    explosion->set_active(false);
    sprite_object().set_active(true);
    start_routine(bonus_bubble());
    is_dead = false;
    health_component = world().find_first<Health>();
    if (health_component) health_component->reset_max_health();
    ready_to_go = true;
    if (sprite_anim) sprite_anim->set_enabled(true);
    if (ui_manager) ui_manager->game_is_started();
}

// The slope behind was freed as the character went down: it is made again where the character
// and the view now are, so the continue lands on snow with fresh stages ahead.
eng::Routine Player::reset_mountain() {
    co_await wait(4.0f);
    PlatformGenerator* slope = world().find_first<PlatformGenerator>();
    std::optional<float> kept = slope ? slope->kept_top() : std::nullopt;
    eng::Vec3 p = this_transform->position();
    this_transform->set_position({p.x, p.y + 20, p.z});
    late_update();
    if (kept) slope->regrow(*kept);
}

eng::Routine Player::reset_enemy() {
    co_await wait(4.0f);
    eng::Vec3 p = this_enemy->transform().position();
    this_enemy->transform().set_position({p.x, p.y + 25, p.z});
}

} // namespace dw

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
class UiManager;

// The character: run start with its countdown, the slide along one of two diagonals, the flip on
// a tap, the bounce at the screen's sides and the camera that follows it down; what it meets on
// the slope, with its moods, the shield and the speed burst; the crash and the continue.
class Player : public Singleton<Player> {
  public:
    eng::Ref<GameController> game_controller;
    eng::Ref<UiManager> ui_manager;
    eng::Ref<eng::GameObject> instruction_text;
    float right_constraint = 0;
    float left_constraint = 0;
    eng::Ref<eng::Camera> cam;
    eng::Ref<eng::GameObject> start_count_down_layer;
    eng::Ref<eng::UiText> start_count_down_text;
    float current_time = 0;
    float starting_time = 4;
    bool new_game_starting = false;

  private:
    eng::Ref<eng::Transform> this_transform;
    eng::Ref<eng::Transform> sprite_transform;
    float speed = 1;

  public:
    int direction = -1;
    float z_angle = 30;
    eng::Ref<eng::Animator> sprite_anim;
    bool is_dead = false;
    eng::Ref<eng::Transform> main_camera_transform;
    float main_camera_offset = 40;
    bool ready_to_go = false;
    bool hand_is_down = false;
    bool click_done = false;

    // Contacts, moods, the shield and the speed burst.
    int bursts_available = 0;
    eng::Ref<eng::GameObject> boost_text;
    eng::Ref<eng::GameObject> bubble_layer;
    bool bubble_shield_on = false;
    eng::Ref<BubbleShieldTimer> shield_timer;
    eng::Ref<Health> health_component;
    eng::Ref<eng::GameObject> happy_layer;
    eng::Ref<eng::GameObject> ouch_layer;
    eng::Ref<eng::GameObject> yum_layer;
    eng::Ref<eng::GameObject> scared_layer;
    // Whether a speed burst is running. A scene may give any number; only 0 and 1 are states.
    enum class SpeedBurst : int { off = 0, on = 1 };
    SpeedBurst speed_boosting = SpeedBurst::off;

    // The crash and the continue.
    eng::Ref<eng::GameObject> explosion;
    int submitted_distance = 0;
    int new_vert_score = 0;
    int casual_new_vert_score = 0;
    eng::Ref<eng::GameObject> this_enemy;

    static void describe(eng::TypeBuilder<Player>& t);

    void start() override;
    void update() override;
    void late_update() override;

    void on_trigger_enter(eng::Collider& other) override;

    void hand_down();
    void hand_up();
    eng::Routine start_game_delay_launch();
    void handle_movement();
    void wall_check();

    eng::Routine bonus_bubble();
    void speed_burst_btn();
    eng::Routine speed_burst();

    void end_game();
    void play_game_over_music();
    void reward_video_completed();
    eng::Routine delay_player_restart();
    eng::Routine reset_mountain();
    eng::Routine reset_enemy();

    float current_speed() const { return speed; }
    // Where the centre turns back: the walls, less half the drawn character.
    float bounce_left() const { return left_constraint + half_width_; }
    float bounce_right() const { return right_constraint - half_width_; }

  private:
    eng::GameObject& sprite_object() const;
    eng::Routine show_for_a_second(eng::Ref<eng::GameObject> layer);
    void submit_scores();
    void flip();
    void movement_step();
    void countdown_step();
    void keep_to_slope();
    float drawn_half_width() const;

    // Whether the press that began last is still held: a flip guards against further flips
    // only while that press lasts.
    bool press_held = false;
    float half_width_ = 0;
};

} // namespace dw

#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace eng {
class UiSlider;
class UiText;
} // namespace eng

namespace dw {

class GameController;
class Player;
class UiManager;

// The character's energy: taps cost it, stars and snacks give it back, a bullet takes a lump, and
// a run whose energy reaches 0 ends by exhaustion. Shown on a bar, with a warning when low, and
// in the cause-of-end text of the game-over panel.
class Health : public eng::Component {
  public:
    float current_health = 60;
    float max_health = 60;
    eng::Ref<eng::UiSlider> health_bar;
    eng::Ref<GameController> game_controller;
    eng::Ref<UiManager> interface_manager;
    eng::Ref<Player> player;
    eng::Ref<eng::GameObject> health_alert;
    eng::Ref<eng::GameObject> health_alert_meter;
    eng::Ref<eng::GameObject> worried_layer;
    eng::Ref<eng::UiText> death_by_energy;

    static constexpr float full = 60;
    static constexpr float tap_cost = 2;
    static constexpr float low = 20;
    static constexpr float bullet_damage = 20;

    static void describe(eng::TypeBuilder<Health>& t);

    void start() override;
    void update() override;
    void on_trigger_enter(eng::Collider& other) override;

    float calculate_health() const { return current_health / max_health; }
    void add_health(float newhealthValue);
    void deal_damage(float dangerValue);
    void bullet_hit() { deal_damage(bullet_damage); }
    void die();
    void reset_max_health();
    // The game-over panel's line saying what ended the run.
    void say_cause(const char* cause);

  private:
    bool alive() const;
    void show_energy();
    bool tapped_this_frame() const;
};

} // namespace dw

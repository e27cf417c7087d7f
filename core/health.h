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
class UIManager;

// The character's energy: taps cost it, stars and snacks give it back, a bullet takes a lump, and
// a run whose energy reaches 0 ends by exhaustion. Shown on a bar, with a warning when low, and
// in the cause-of-end text of the game-over panel.
class Health : public eng::Component {
  public:
    float CurrentHealth = 60;
    float MaxHealth = 60;
    eng::Ref<eng::UiSlider> healthbar;
    eng::Ref<GameController> gameController;
    eng::Ref<UIManager> uimanager;
    eng::Ref<Player> player;
    eng::Ref<eng::GameObject> healthAlert;
    eng::Ref<eng::GameObject> healthAlertMeter;
    eng::Ref<eng::GameObject> WorriedLayer;
    eng::Ref<eng::UiText> deathByEnergy;

    static constexpr float full = 60;
    static constexpr float tap_cost = 2;
    static constexpr float low = 20;
    static constexpr float bullet_damage = 20;

    static void describe(eng::TypeBuilder<Health>& t);

    void start() override;
    void update() override;
    void on_trigger_enter(eng::Collider& other) override;

    float CalculateHealth() const { return CurrentHealth / MaxHealth; }
    void AddHealth(float newhealthValue);
    void DealDamage(float dangerValue);
    void bulletHit() { DealDamage(bullet_damage); }
    void Die();
    void resetMaxHealth();
    // The game-over panel's line saying what ended the run.
    void say_cause(const char* cause);

  private:
    bool alive() const;
    void show_energy();
    bool tapped_this_frame() const;
};

} // namespace dw

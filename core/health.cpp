#include "core/health.h"

#include "core/constants.h"
#include "core/game_controller.h"
#include "core/player.h"
#include "core/read_pref.h"
#include "core/shown.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/store/achievements.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_text.h"
#include "screens/ui_manager.h"

#include <optional>

namespace dw {

namespace {

// Energy given back by each pickup.
std::optional<float> energy_of(const std::string& tag) {
    if (tag == Constants::tag_3 || tag == Constants::tag_4) return 10.0f;
    if (tag == Constants::tag_9) return 8.0f;
    if (tag == Constants::tag_10) return 4.0f;
    if (tag == Constants::tag_11) return 6.0f;
    return std::nullopt;
}

} // namespace

void Health::describe(eng::TypeBuilder<Health>& t) {
    t.field("CurrentHealth", &Health::CurrentHealth)
        .field("MaxHealth", &Health::MaxHealth)
        .field("healthbar", &Health::healthbar)
        .field("gameController", &Health::gameController)
        .optional("found at start: the world's GameController")
        .field("uimanager", &Health::uimanager)
        .optional("found at start: the world's UIManager")
        .field("player", &Health::player)
        .optional("found at start: the world's Player")
        .field("healthAlert", &Health::healthAlert)
        .field("healthAlertMeter", &Health::healthAlertMeter)
        .field("WorriedLayer", &Health::WorriedLayer)
        .field("deathByEnergy", &Health::deathByEnergy);
}

void Health::start() {
    gameController = GameController::Instance(world());
    uimanager = UIManager::Instance(world());
    player = Player::Instance(world());
    CurrentHealth = full;
    MaxHealth = full;
    if (healthbar) healthbar->value = 1;
    if (player) player->readyToGo = false;
}

// Every tap counts once the run has started, wherever it lands: buttons, the pause panel, a
// crashed character.
void Health::update() {
    if (!player || !player->readyToGo) return;
    if (tapped_this_frame()) DealDamage(read_pref(world(), stored::CasualMode) >= 1 ? 0 : tap_cost);
    if (CurrentHealth < low) {
        set_shown(healthAlert, true);
        set_shown(healthAlertMeter, true);
        set_shown(WorriedLayer, true);
    }
    if (CurrentHealth > low) {
        set_shown(healthAlert, false);
        set_shown(healthAlertMeter, false);
        set_shown(WorriedLayer, false);
    }
    if (CurrentHealth <= 0) {
        set_shown(healthAlert, false);
        set_shown(healthAlertMeter, false);
    }
}

// Said once, by what ended the run; energy moving afterwards does not change it.
void Health::say_cause(const char* cause) {
    if (deathByEnergy) deathByEnergy->set_text(cause);
}

// The space key (a controller's A) is the desktop's touch, so it pays as a touch does.
bool Health::tapped_this_frame() const {
    const eng::Input& input = world().input();
    return input.pointer_went_down() || input.key_went_down(eng::Key::Tap);
}

void Health::on_trigger_enter(eng::Collider& other) {
    std::optional<float> energy = energy_of(other.game_object().tag());
    if (!energy) return;
    AddHealth(*energy);
    // The bar has already been given the uncapped share.
    if (CurrentHealth >= MaxHealth) CurrentHealth = MaxHealth;
}

void Health::AddHealth(float newhealthValue) {
    CurrentHealth += newhealthValue;
    show_energy();
    if (CurrentHealth <= 0 && alive()) Die();
}

void Health::DealDamage(float dangerValue) {
    CurrentHealth -= dangerValue;
    show_energy();
    if (CurrentHealth <= 0 && alive()) Die();
}

// Exhaustion comes once, as the character goes from alive to dead: taps on a wreck, or during the
// continue's countdown, cost energy but bring no second panel.
bool Health::alive() const {
    return !player || !player->isDead;
}

void Health::show_energy() {
    if (healthbar) healthbar->value = CalculateHealth();
}

// Exhaustion: the character stops and the panel comes at once; no explosion, shake, scores,
// sound or vibration, which belong to the crash.
void Health::Die() {
    say_cause("No Energy!");
    if (player) player->isDead = true;
    if (uimanager) uimanager->GameOver();
    world().services().get<eng::Achievements>().save();
}

void Health::resetMaxHealth() {
    world().log().info("resethealth");
    CurrentHealth = 1;
    AddHealth(full);
    if (player) player->isDead = false;
    world().log().info("resethealthend");
}

} // namespace dw

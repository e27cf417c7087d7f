#include "core/health.h"

#include "core/constants.h"
#include "core/game_controller.h"
#include "core/player.h"
#include "core/read_pref.h"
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
    if (tag == Constants::star_tag || tag == Constants::star_burst_tag) return 10.0f;
    if (tag == Constants::donut_tag) return 8.0f;
    if (tag == Constants::sugar_tag) return 4.0f;
    if (tag == Constants::chocolate_tag) return 6.0f;
    return std::nullopt;
}

} // namespace

void Health::describe(eng::TypeBuilder<Health>& t) {
    t.field("CurrentHealth", &Health::current_health)
        .field("MaxHealth", &Health::max_health)
        .field("healthbar", &Health::health_bar)
        .field("gameController", &Health::game_controller)
        .optional("found at start: the world's GameController")
        .field("uimanager", &Health::interface_manager)
        .optional("found at start: the world's UIManager")
        .field("player", &Health::player)
        .optional("found at start: the world's Player")
        .field("healthAlert", &Health::health_alert)
        .field("healthAlertMeter", &Health::health_alert_meter)
        .field("WorriedLayer", &Health::worried_layer)
        .field("deathByEnergy", &Health::death_by_energy);
}

void Health::start() {
    game_controller = GameController::instance_of(world());
    interface_manager = UiManager::instance_of(world());
    player = Player::instance_of(world());
    current_health = full;
    max_health = full;
    health_bar->value = 1;
    if (player) player->ready_to_go = false;
}

// Every tap counts once the run has started, wherever it lands: buttons, the pause panel, a
// crashed character.
void Health::update() {
    if (!player || !player->ready_to_go) return;
    if (tapped_this_frame())
        deal_damage(read_pref(world(), stored::CasualMode) >= 1 ? 0 : tap_cost);
    if (current_health < low) {
        health_alert->set_active(true);
        health_alert_meter->set_active(true);
        worried_layer->set_active(true);
    }
    if (current_health > low) {
        health_alert->set_active(false);
        health_alert_meter->set_active(false);
        worried_layer->set_active(false);
    }
    if (current_health <= 0) {
        health_alert->set_active(false);
        health_alert_meter->set_active(false);
    }
}

// Said once, by what ended the run; energy moving afterwards does not change it.
void Health::say_cause(const char* cause) {
    death_by_energy->set_text(cause);
}

// The space key (a controller's A) is the desktop's touch, so it pays as a touch does.
bool Health::tapped_this_frame() const {
    const eng::Input& input = world().input();
    return input.pointer_went_down() || input.key_went_down(eng::Key::Tap);
}

void Health::on_trigger_enter(eng::Collider& other) {
    std::optional<float> energy = energy_of(other.game_object().tag());
    if (!energy) return;
    add_health(*energy);
    // The bar has already been given the uncapped share.
    if (current_health >= max_health) current_health = max_health;
}

void Health::add_health(float newhealthValue) {
    current_health += newhealthValue;
    show_energy();
    if (current_health <= 0 && alive()) die();
}

void Health::deal_damage(float dangerValue) {
    current_health -= dangerValue;
    show_energy();
    if (current_health <= 0 && alive()) die();
}

// Exhaustion comes once, as the character goes from alive to dead: taps on a wreck, or during the
// continue's countdown, cost energy but bring no second panel.
bool Health::alive() const {
    return !player || !player->is_dead;
}

void Health::show_energy() {
    health_bar->value = calculate_health();
}

// Exhaustion: the character stops and the panel comes at once; no explosion, shake, scores,
// sound or vibration, which belong to the crash.
void Health::die() {
    say_cause("No Energy!");
    if (player) player->is_dead = true;
    if (interface_manager) interface_manager->game_over();
    world().services().get<eng::Achievements>().save();
}

void Health::reset_max_health() {
    world().log().info("resethealth");
    current_health = 1;
    add_health(full);
    if (player) player->is_dead = false;
    world().log().info("resethealthend");
}

} // namespace dw

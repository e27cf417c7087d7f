#include "world/shield_bubble.h"

#include "core/effect_sound.h"
#include "core/harmful.h"
#include "core/player.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "world/enemy_truck.h"
#include "world/lifetime.h"
#include "world/yeti.h"

namespace dw {

namespace {

constexpr float swell_scale = 1.25f;
constexpr float swell_seconds = 0.2f;

} // namespace

void ShieldBubble::describe(eng::TypeBuilder<ShieldBubble>& t) {
    t.field("player", &ShieldBubble::player)
        .optional("found at start when left empty: the world's Player")
        .field("bubble", &ShieldBubble::bubble)
        .field("blockSound", &ShieldBubble::block_sound)
        .field("pushBack", &ShieldBubble::push_back_distance);
}

void ShieldBubble::start() {
    if (!player) player = Player::instance_of(world());
}

// A swell cut short by the bubble going away must not leave it swollen.
void ShieldBubble::on_enable() {
    bubble->set_local_scale({1, 1, 1});
}

void ShieldBubble::on_trigger_enter(eng::Collider& other) {
    if (!player || !player->bubble_shield_on) return;
    eng::GameObject& touched = other.game_object();
    if (!is_harmful(touched.tag())) return;
    if (touched.get_component<EnemyTruck>() || touched.get_component<Yeti>())
        push_back(touched);
    else if (touched.get_component<Lifetime>()) // what flies and lies for a while: it bursts
        world().destroy(touched);
    play_effect(world(), block_sound);
    start_routine(swell());
}

// The groomer drops back as far behind as it ever lags; the yeti goes on ahead.
void ShieldBubble::push_back(eng::GameObject& chaser) {
    if (EnemyTruck* truck = chaser.get_component<EnemyTruck>()) {
        truck->drop_back();
        return;
    }
    if (Yeti* yeti = chaser.get_component<Yeti>()) yeti->shift({0, -push_back_distance, 0});
}

eng::Routine ShieldBubble::swell() {
    bubble->set_local_scale({swell_scale, swell_scale, 1});
    co_await wait(swell_seconds);
    bubble->set_local_scale({1, 1, 1});
}

} // namespace dw

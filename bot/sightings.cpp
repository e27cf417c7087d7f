#include "bot/sightings.h"

#include "core/constants.h"
#include "core/health.h"
#include "core/player.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "world/drift.h"
#include "world/enemy_truck.h"
#include "world/shot_flight.h"
#include "world/yeti.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace bot {

namespace {

struct Effect {
    bool crashes = false;
    float energy = 0;
    float bonus = 0;
};

// A star counts for the records; a shield bubble stops nothing that ends a run, so it is worth
// taking only on the way.
constexpr float star_bonus = 1;
constexpr float bubble_bonus = 0.5f;

std::optional<Effect> effect_of(std::string_view tag) {
    using C = dw::Constants;
    if (tag == C::danger_tag || tag == C::enemy_truck_tag) return Effect{true, 0, 0};
    if (tag == C::bullet_tag) return Effect{false, -dw::Health::bullet_damage, 0};
    if (tag == C::star_tag || tag == C::star_burst_tag) return Effect{false, 10, star_bonus};
    if (tag == C::donut_tag) return Effect{false, 8, star_bonus};
    if (tag == C::sugar_tag) return Effect{false, 4, star_bonus};
    if (tag == C::chocolate_tag) return Effect{false, 6, star_bonus};
    if (tag == C::bubble_tag) return Effect{false, 0, bubble_bonus};
    return std::nullopt;
}

// A yeti pauses a quarter second between half-second hops of one unit.
constexpr float yeti_wander = 1.0f / 0.75f;

void add_motion(const eng::GameObject& o, const eng::World& world, Sighting& s) {
    if (auto* drift = o.get_component<dw::Drift>()) s.velocity = drift->velocity;
    if (auto* shot = o.get_component<dw::ShotFlight>()) {
        // A shot lands within a fraction of a second and stays: where it lands is what counts.
        eng::Vec2 now = s.box.centre;
        eng::Vec3 at = o.transform().position();
        s.box.centre = {now.x + shot->target.x - at.x, now.y + shot->target.y - at.y};
    }
    if (o.get_component<dw::Yeti>()) s.wander = yeti_wander;
    if (auto* truck = o.get_component<dw::EnemyTruck>()) {
        if (auto* player = dw::Player::instance_of(world)) {
            eng::Vec3 to = player->transform().position() - o.transform().position();
            float d = std::hypot(to.x, to.y);
            if (d > 0) s.velocity = {to.x / d * truck->speed, to.y / d * truck->speed};
        }
    }
}

} // namespace

std::vector<Sighting> sightings(const eng::World& world, float below, float above, float left,
                                float right) {
    std::vector<Sighting> out;
    for (eng::GameObject* o : world.objects()) {
        if (!o->active_in_hierarchy()) continue;
        auto effect = effect_of(o->tag());
        if (!effect) continue;
        auto* box = o->get_component<eng::Collider>();
        // A shot in flight has its area switched off until it lands, but it will land.
        if (!box || !(box->enabled() || o->get_component<dw::ShotFlight>())) continue;
        Sighting s;
        s.box = eng::oriented_box_of(*box);
        if (s.box.centre.y < below || s.box.centre.y > above) continue;
        if (s.box.centre.x < left || s.box.centre.x > right) continue;
        s.crashes = effect->crashes;
        s.energy = effect->energy;
        s.bonus = effect->bonus;
        add_motion(*o, world, s);
        out.push_back(s);
    }
    return out;
}

} // namespace bot

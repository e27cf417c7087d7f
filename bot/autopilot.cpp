#include "bot/autopilot.h"

#include "bot/line_choice.h"
#include "bot/sightings.h"
#include "core/health.h"
#include "core/player.h"
#include "core/read_pref.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_trigger.h"
#include "platform/ui/ui_hit_test.h"
#include "platform/ui/ui_rect.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace bot {

namespace {

bool wired_to(const eng::CallList& list, std::string_view method) {
    return std::any_of(list.calls.begin(), list.calls.end(),
                       [&](const eng::Call& c) { return c.method == method; });
}

// A point of the object's screen rectangle where a press reaches the object itself, not
// something drawn over it.
std::optional<eng::Vec2> press_point(const eng::World& world, const eng::GameObject& o) {
    auto rect = eng::ui_screen_rect(o);
    if (!rect) return std::nullopt;
    // The middle first; then the lower half, away from the counters at the top.
    const eng::Vec2 tries[] = {{0.5f, 0.5f}, {0.5f, 0.75f}, {0.3f, 0.6f}, {0.7f, 0.6f}};
    for (eng::Vec2 f : tries) {
        eng::Vec2 p{rect->x + rect->w * f.x, rect->y + rect->h * f.y};
        if (eng::ui_hit(world, p) == &o) return p;
    }
    return std::nullopt;
}

// The surface the character's taps land on: what a press sends to `HandDown`.
std::optional<eng::Vec2> tap_point(const eng::World& world) {
    for (eng::GameObject* o : world.objects())
        if (auto* t = o->get_component<eng::UiEventTrigger>();
            t && o->active_in_hierarchy() && wired_to(t->onPointerDown, "HandDown"))
            return press_point(world, *o);
    return std::nullopt;
}

// The game-over panel's continue button, when it is on the screen.
std::optional<eng::Vec2> continue_point(const eng::World& world) {
    for (eng::GameObject* o : world.objects())
        if (auto* b = o->get_component<eng::UiButton>(); b && b->interactable &&
                                                         o->active_in_hierarchy() &&
                                                         wired_to(b->onClick, "RewardVideoPlay"))
            return press_point(world, *o);
    return std::nullopt;
}

Rider rider_of(eng::World& world, const dw::Player& player) {
    Rider r;
    const eng::Transform& t = player.transform();
    r.position = {t.position().x, t.position().y};
    r.direction = player.direction;
    r.speed = player.current_speed();
    r.angle = std::abs(player.z_angle);
    r.left = player.bounce_left();
    r.right = player.bounce_right();
    if (auto* box = player.game_object().get_component<eng::Collider>()) {
        eng::OrientedBox b = eng::oriented_box_of(*box);
        r.box_half = b.half;
        // The centre's offset turned back into the character's own frame.
        float dx = b.centre.x - r.position.x, dy = b.centre.y - r.position.y;
        r.box_offset = {b.cs * dx + b.sn * dy, -b.sn * dx + b.cs * dy};
    }
    if (auto* health = world.find_first<dw::Health>()) {
        r.energy = health->current_health;
        r.max_energy = health->max_health;
    }
    r.tap_cost = dw::read_pref(world, dw::stored::CasualMode) >= 1 ? 0 : dw::Health::tap_cost;
    if (world.time().delta > 0) r.dt = world.time().delta;
    return r;
}

} // namespace

void Autopilot::press(eng::World& world, std::optional<eng::Vec2> at) {
    if (!at) return;
    world.input().press(*at);
    pressing_ = true;
}

void Autopilot::apply(eng::World& world) {
    eng::Input& input = world.input();
    // Every press lasts one frame, so the next can come on the frame after.
    if (pressing_) {
        input.release();
        pressing_ = false;
        return;
    }
    // A press held by someone else (a script, a hand on the mouse) is left alone.
    if (input.pointer_held()) return;
    if (world.time().scale == 0) return;
    dw::Player* player = dw::Player::instance_of(world);
    if (!player) return;
    // Waiting out a countdown: the start's, or a continue's.
    if (player->new_game_starting) return;
    if (player->is_dead) {
        press(world, continue_point(world));
        return;
    }
    if (!player->ready_to_go) {
        press(world, tap_point(world));
        return;
    }
    // A flip already asked for is made on the next movement frame; a press now adds nothing.
    if (player->hand_is_down) return;
    Rider rider = rider_of(world, *player);
    float reach = rider.speed * look_ahead;
    // Things that fall faster than the character come from above it.
    auto ahead = sightings(world, rider.position.y - reach - 1.5f, rider.position.y + 3.0f,
                           rider.left - 1.0f, rider.right + 1.0f);
    if (tap_now(rider, ahead)) press(world, tap_point(world));
}

} // namespace bot

/*
 * Alternates pauses with sideways hops, driven by two flags. `prepare_to_move` makes update()
 * start wait_to_move(), which pauses, picks a side, records the hop's ends and start time, then
 * sets `can_move`. From then on update() slides the yeti between those ends until the hop is over
 * and raises `prepare_to_move` again.
 */
#include "world/yeti.h"

#include "core/player.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/render/sorting_group.h"

namespace dw {

void Yeti::describe(eng::TypeBuilder<Yeti>& t) {
    t.field("player", &Yeti::player)
        .optional("found at start: the world's Player")
        .field("sortingGroup", &Yeti::sorting_group)
        .field("startPos", &Yeti::start_pos)
        .field("endPos", &Yeti::end_pos)
        .field("startTimeMove", &Yeti::start_time_move)
        .field("direction", &Yeti::direction)
        .field("canMove", &Yeti::can_move)
        .field("prepareToMove", &Yeti::prepare_to_move);
}

void Yeti::start() {
    player = Player::instance_of(world());
}

void Yeti::on_enable() {
    set_depth(1);
    // Switching off ended a pause that was under way; without this the yeti would stand still
    // for good once switched on again.
    if (!can_move) prepare_to_move = true;
}

void Yeti::set_depth(int order) {
    sorting_group->sortingOrder = order;
}

void Yeti::update() {
    float y = transform().position().y;
    if (player) set_depth(player->transform().position().y > y ? 1 : -3);
    if (prepare_to_move) {
        // Cleared at once, or every update during the pause would start another routine.
        prepare_to_move = false;
        start_routine(wait_to_move());
    }
    if (can_move) {
        // Doubling the seconds makes a full hop last half a second: 0.25 s in, t is 0.5, halfway.
        float t = (static_cast<float>(world().time().clock) - start_time_move) * 2;
        transform().set_position(eng::lerp_clamped(start_pos, end_pos, t));
        float x = transform().position().x;
        if (x >= bound || x <= -bound || t >= 1) {
            can_move = false;
            prepare_to_move = true;
        }
    }
}

void Yeti::shift(eng::Vec3 by) {
    transform().set_position(transform().position() + by);
    start_pos = start_pos + by;
    end_pos = end_pos + by;
}

eng::Routine Yeti::wait_to_move() {
    co_await wait(0.25f);
    // Read after the pause, so a shift() made meanwhile is included.
    start_pos = transform().position();
    direction = world().random().value() >= 0.5f ? 1 : -1;
    end_pos = start_pos + eng::Vec3{static_cast<float>(direction), 0, 0};
    start_time_move = static_cast<float>(world().time().clock);
    can_move = true;
}

} // namespace dw

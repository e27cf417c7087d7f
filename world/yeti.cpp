#include "world/yeti.h"

#include "core/player.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/render/sorting_group.h"

namespace dw {

void Yeti::describe(eng::TypeBuilder<Yeti>& t) {
    t.field("player", &Yeti::player)
        .optional("found at start: the world's Player")
        .field("sortingGroup", &Yeti::sortingGroup)
        .field("startPos", &Yeti::startPos)
        .field("endPos", &Yeti::endPos)
        .field("startTimeMove", &Yeti::startTimeMove)
        .field("direction", &Yeti::direction)
        .field("canMove", &Yeti::canMove)
        .field("prepareToMove", &Yeti::prepareToMove);
}

void Yeti::start() {
    player = Player::Instance(world());
}

void Yeti::on_enable() {
    set_depth(1);
    // Switching off ended a pause that was under way; without this the yeti would stand still
    // for good once switched on again.
    if (!canMove) prepareToMove = true;
}

void Yeti::set_depth(int order) {
    if (sortingGroup) sortingGroup->sortingOrder = order;
}

void Yeti::update() {
    float y = transform().position().y;
    if (player) set_depth(player->transform().position().y > y ? 1 : -3);
    if (prepareToMove) {
        prepareToMove = false;
        start_routine(WaitToMove());
    }
    if (canMove) {
        float t = (static_cast<float>(world().time().clock) - startTimeMove) * 2;
        transform().set_position(eng::lerp_clamped(startPos, endPos, t));
        float x = transform().position().x;
        if (x >= bound || x <= -bound || t >= 1) {
            canMove = false;
            prepareToMove = true;
        }
    }
}

void Yeti::shift(eng::Vec3 by) {
    transform().set_position(transform().position() + by);
    startPos = startPos + by;
    endPos = endPos + by;
}

eng::Routine Yeti::WaitToMove() {
    co_await wait(0.25f);
    startPos = transform().position();
    direction = world().random().value() >= 0.5f ? 1 : -1;
    endPos = startPos + eng::Vec3{static_cast<float>(direction), 0, 0};
    startTimeMove = static_cast<float>(world().time().clock);
    canMove = true;
}

} // namespace dw

#include "world/leap_ahead.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "world/yeti.h"

namespace dw {

void LeapAhead::describe(eng::TypeBuilder<LeapAhead>& t) {
    t.field("view", &LeapAhead::view)
        .field("margin", &LeapAhead::margin)
        .field("step", &LeapAhead::step);
}

void LeapAhead::update() {
    if (!view) return; // the view may be destroyed first: then it stays where it is
    eng::Vec3 at = transform().position();
    if (at.y <= view->position().y + margin) return;
    if (auto* yeti = game_object().get_component<Yeti>(); yeti && yeti->hopping()) return;
    transform().set_position({at.x, at.y - step, at.z});
}

} // namespace dw

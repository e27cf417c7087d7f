#include "world/bubble_ctrl.h"

#include "core/read_pref.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void BubbleControl::describe(eng::TypeBuilder<BubbleControl>&) {}

bool BubbleControl::casual_mode() const {
    return read_pref(world(), stored::CasualMode) == 1;
}

void BubbleControl::start() {
    if (casual_mode())
        world().destroy(game_object());
    else
        start_routine(destroy_bubble());
}

void BubbleControl::update() {
    // Read every frame, so switching casual mode on clears the slope of bubbles at once.
    if (casual_mode()) world().destroy(game_object());
}

eng::Routine BubbleControl::destroy_bubble() {
    co_await wait(14.0f);
    world().destroy(game_object());
}

} // namespace dw

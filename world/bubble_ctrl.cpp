#include "world/bubble_ctrl.h"

#include "core/read_pref.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void BubbleCTRL::describe(eng::TypeBuilder<BubbleCTRL>&) {}

bool BubbleCTRL::casual_mode() const {
    return read_pref(world(), stored::CasualMode) == 1;
}

void BubbleCTRL::start() {
    if (casual_mode())
        world().destroy(game_object());
    else
        start_routine(destoryBubble());
}

void BubbleCTRL::update() {
    // Read every frame, so switching casual mode on clears the slope of bubbles at once.
    if (casual_mode()) world().destroy(game_object());
}

eng::Routine BubbleCTRL::destoryBubble() {
    co_await wait(14.0f);
    world().destroy(game_object());
}

} // namespace dw

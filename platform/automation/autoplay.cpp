#include "platform/automation/autoplay.h"

#include "platform/engine/world.h"

namespace eng {

void Autoplay::apply(World& world) {
    // Real time, so the bot keeps tapping while the game is paused or counting down.
    double now = world.time().real_clock;
    if (now < next_change_) return;
    Input& input = world.input();
    if (input.pointer_held()) {
        input.release();
        next_change_ = now + random_.range(0.25f, 1.1f);
    } else {
        input.press({world.screen().width * 0.5f, world.screen().height * 0.6f});
        next_change_ = now + random_.range(0.05f, 0.12f);
    }
}

} // namespace eng

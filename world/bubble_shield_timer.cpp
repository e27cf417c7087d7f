/*
 * Runs a countdown from `main_timer` to zero and shows it as text with two decimals. Each frame
 * either takes time off or, once the time is used up, runs a closing step a single time;
 * `can_count` and `do_once` keep the two apart. `reset_bubble_timer` arms both again.
 */
#include "world/bubble_shield_timer.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_text.h"

#include <cstdio>

namespace dw {

void BubbleShieldTimer::describe(eng::TypeBuilder<BubbleShieldTimer>& t) {
    t.field("uiText", &BubbleShieldTimer::ui_text)
        .field("mainTimer", &BubbleShieldTimer::main_timer)
        .field("timer", &BubbleShieldTimer::timer)
        .field("canCount", &BubbleShieldTimer::can_count)
        .field("doOnce", &BubbleShieldTimer::do_once)
        .field("shieldUI", &BubbleShieldTimer::shield_ui)
        .method("resetBubbleTimer", &BubbleShieldTimer::reset_bubble_timer);
}

// The display may be destroyed before the timer; the count goes on without it.
void BubbleShieldTimer::update() {
    if (timer >= 0 && can_count) {
        // With 0.01 left and a frame of 0.02 this gives -0.01, so the next frame takes the closing
        // branch.
        timer -= world().time().delta;
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(timer));
        if (ui_text) ui_text->set_text(text);
    } else if (timer <= 0 && !do_once) {
        // Needed because `timer` is set to 0 below, which would still pass the `>= 0` test.
        can_count = false;
        do_once = true;
        if (ui_text) ui_text->set_text("0.00");
        timer = 0;
        if (shield_ui) shield_ui->set_active(false);
    }
}

void BubbleShieldTimer::reset_bubble_timer() {
    if (shield_ui) shield_ui->set_active(true);
    can_count = true;
    do_once = false;
    timer = main_timer;
}

} // namespace dw

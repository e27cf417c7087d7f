/*
 * Counts a shield timer down on screen and, once it has run out, hides the shield display a single
 * time. Two flags steer this: canCount lets the countdown run, and doOnce marks the ending as
 * done. A reset sets both back and refills the timer.
 */
#include "world/bubble_shield_timer.h"

#include "core/shown.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_text.h"

#include <cstdio>

namespace dw {

void BubbleShieldTimer::describe(eng::TypeBuilder<BubbleShieldTimer>& t) {
    t.field("uiText", &BubbleShieldTimer::uiText)
        .field("mainTimer", &BubbleShieldTimer::mainTimer)
        .field("timer", &BubbleShieldTimer::timer)
        .field("canCount", &BubbleShieldTimer::canCount)
        .field("doOnce", &BubbleShieldTimer::doOnce)
        .field("shieldUI", &BubbleShieldTimer::shieldUI)
        .method("resetBubbleTimer", &BubbleShieldTimer::resetBubbleTimer);
}

void BubbleShieldTimer::update() {
    if (timer >= 0 && canCount) {
        timer -= world().time().delta;
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(timer));
        if (uiText) uiText->set_text(text);
    } else if (timer <= 0 && !doOnce) {
        // The timer is put back to 0 below, which would pass the countdown's test again if this
        // flag stayed set.
        canCount = false;
        doOnce = true;
        if (uiText) uiText->set_text("0.00");
        timer = 0;
        set_shown(shieldUI, false);
    }
}

void BubbleShieldTimer::resetBubbleTimer() {
    set_shown(shieldUI, true);
    canCount = true;
    doOnce = false;
    // A reset during a countdown starts it over at the full time; nothing is added up.
    timer = mainTimer;
}

} // namespace dw

/*
 * Answers whether reduced motion is on and runs the switch that flips it. The switch holds no
 * state of its own: its label is set from the preference at start, and each press reads the
 * preference again before storing the opposite.
 */
#include "screens/reduced_motion.h"

#include "core/constants.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui_text.h"

namespace dw {

namespace {
constexpr const char* off_label = "Reduced Motion (Off)";
constexpr const char* on_label = "Reduced Motion (On)";
} // namespace

bool reduced_motion(const eng::PrefsStore& prefs) {
    // Only 1 means on; the default stands in while nothing is stored.
    return prefs.get_int(Constants::REDUCED_MOTION, Constants::REDUCED_MOTION_DEFAULT) == 1;
}

void ReducedMotionSwitch::describe(eng::TypeBuilder<ReducedMotionSwitch>& t) {
    t.field("label", &ReducedMotionSwitch::label).method("Toggle", &ReducedMotionSwitch::Toggle);
}

void ReducedMotionSwitch::start() {
    // The store may be absent: the label then shows off, and Toggle returns without changing
    // anything.
    auto* prefs = world().services().find<eng::PrefsStore>();
    show(prefs && reduced_motion(*prefs));
}

void ReducedMotionSwitch::Toggle() {
    auto* prefs = world().services().find<eng::PrefsStore>();
    if (!prefs) return;
    bool on = !reduced_motion(*prefs);
    prefs->set_int(Constants::REDUCED_MOTION, on ? 1 : 0);
    show(on);
}

void ReducedMotionSwitch::show(bool on) {
    if (label) label->set_text(on ? on_label : off_label);
}

} // namespace dw

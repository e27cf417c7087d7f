/*
 * Keeps the reduced-motion choice in the preference store alone. start() sets the label from it,
 * and toggle() writes the opposite and then updates the label. With no copy in the component,
 * other readers see a press at their next read.
 */
#include "screens/reduced_motion.h"

#include "core/read_pref.h"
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
    // Only 1 means on; a stored 0 or 2 reads as off, and the next toggle stores 1.
    return read_pref(prefs, stored::ReducedMotion) == 1;
}

void ReducedMotionSwitch::describe(eng::TypeBuilder<ReducedMotionSwitch>& t) {
    t.field("label", &ReducedMotionSwitch::label).method("Toggle", &ReducedMotionSwitch::toggle);
}

void ReducedMotionSwitch::start() {
    show(reduced_motion(world().services().get<eng::PrefsStore>()));
}

void ReducedMotionSwitch::toggle() {
    bool on = !reduced_motion(world().services().get<eng::PrefsStore>());
    write_pref(world(), stored::ReducedMotion, on ? 1 : 0);
    show(on);
}

void ReducedMotionSwitch::show(bool on) {
    label->set_text(on ? on_label : off_label);
}

} // namespace dw

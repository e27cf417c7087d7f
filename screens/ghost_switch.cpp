/*
 * Shows the stored ghost setting as one of two icons and flips it on a press. No copy is held
 * here: both start and toggle ask ghost_shown, the same test the ghost's drawing uses.
 */
#include "screens/ghost_switch.h"

#include "core/read_pref.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui_image.h"
#include "screens/ghost_rider.h"

namespace dw {

void GhostSwitch::describe(eng::TypeBuilder<GhostSwitch>& t) {
    t.field("icon", &GhostSwitch::icon)
        .field("iconOn", &GhostSwitch::icon_on)
        .field("iconOff", &GhostSwitch::icon_off)
        .method("Toggle", &GhostSwitch::toggle);
}

void GhostSwitch::start() {
    show(ghost_shown(world().services().get<eng::PrefsStore>()));
}

void GhostSwitch::toggle() {
    // Only a stored 1 counts as on, so any other value toggles to 1.
    bool on = !ghost_shown(world().services().get<eng::PrefsStore>());
    write_pref(world(), stored::GhostShown, on ? 1 : 0);
    show(on);
}

void GhostSwitch::show(bool on) {
    if (icon) icon->set_sprite(on ? icon_on : icon_off);
}

} // namespace dw

#include "screens/ghost_switch.h"

#include "core/read_pref.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui_text.h"
#include "screens/ghost_rider.h"

namespace dw {

namespace {
constexpr const char* off_label = "Best Run Ghost (Off)";
constexpr const char* on_label = "Best Run Ghost (On)";
} // namespace

void GhostSwitch::describe(eng::TypeBuilder<GhostSwitch>& t) {
    t.field("label", &GhostSwitch::label).method("Toggle", &GhostSwitch::Toggle);
}

void GhostSwitch::start() {
    show(ghost_shown(world().services().get<eng::PrefsStore>()));
}

void GhostSwitch::Toggle() {
    bool on = !ghost_shown(world().services().get<eng::PrefsStore>());
    write_pref(world(), stored::GhostShown, on ? 1 : 0);
    show(on);
}

void GhostSwitch::show(bool on) {
    if (label) label->set_text(on ? on_label : off_label);
}

} // namespace dw

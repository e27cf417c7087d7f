#include "screens/settings_dialogs.h"

#include "platform/engine/world.h"
#include "platform/services/orientation.h"
#include "platform/store/prefs_store.h"

namespace dw {

namespace {

// Both keys store the reverse of what their names say: 0 for landscape and for vibration on.
constexpr std::string_view landscape_key = "isDriftwellLandscape";
constexpr std::string_view vibration_key = "DWVibrationOn";

void store(eng::World& world, std::string_view key, int value) {
    if (auto* prefs = world.services().find<eng::PrefsStore>()) prefs->set_int(key, value);
}

// The orientation that is already set is set again, stored again, and the scene reloaded all the
// same.
std::function<void()> choose_orientation(eng::World& world, eng::Orientation::Kind kind) {
    return [&world, kind] {
        if (auto* o = world.services().find<eng::Orientation>()) {
            if (kind == eng::Orientation::Kind::LandscapeLeft)
                o->set_landscape_left();
            else
                o->set_portrait();
        }
        store(world, landscape_key, kind == eng::Orientation::Kind::LandscapeLeft ? 0 : 1);
        world.load_scene(1);
    };
}

std::function<void()> choose_vibration(eng::World& world, int stored) {
    return [&world, stored] { store(world, vibration_key, stored); };
}

} // namespace

eng::DialogRequest orientation_dialog(eng::World& world) {
    eng::DialogRequest r;
    r.title = "Select Orientation";
    r.message = "You can now play in landscape or portrait mode.  Please select one of the "
                "following then rotate your phone.   \n ";
    r.positive = {"Landscape", choose_orientation(world, eng::Orientation::Kind::LandscapeLeft)};
    r.neutral = {"Portrait", choose_orientation(world, eng::Orientation::Kind::Portrait)};
    return r;
}

eng::DialogRequest vibration_dialog(eng::World& world) {
    eng::DialogRequest r;
    r.title = "Phone Vibration";
    r.message = "Please select On or Off?   \n ";
    r.positive = {"On", choose_vibration(world, 0)};
    r.neutral = {"Off", choose_vibration(world, 1)};
    return r;
}

} // namespace dw

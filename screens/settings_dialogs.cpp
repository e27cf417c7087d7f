#include "screens/settings_dialogs.h"

#include "core/read_pref.h"
#include "platform/engine/world.h"
#include "platform/services/orientation.h"

namespace dw {

namespace {

// The orientation that is already set is set again, stored again, and the scene reloaded all the
// same.
std::function<void()> choose_orientation(eng::World& world, eng::Orientation::Kind kind) {
    return [&world, kind] {
        eng::Orientation& orientation = world.services().get<eng::Orientation>();
        if (kind == eng::Orientation::Kind::LandscapeLeft)
            orientation.set_landscape_left();
        else
            orientation.set_portrait();
        // Both keys store the reverse of what their names say: 0 for landscape and vibration on.
        write_pref(world, stored::isDriftwellLandscape,
                   kind == eng::Orientation::Kind::LandscapeLeft ? 0 : 1);
        world.load_scene(1);
    };
}

std::function<void()> choose_vibration(eng::World& world, int value) {
    return [&world, value] { write_pref(world, stored::DWVibrationOn, value); };
}

} // namespace

eng::DialogRequest orientation_dialog(eng::World& world) {
    eng::DialogRequest r;
    r.title = "Select Orientation";
    r.message = "You can now play in landscape or portrait mode. Please select one of the "
                "following, then rotate your phone.";
    r.positive = {"Landscape", choose_orientation(world, eng::Orientation::Kind::LandscapeLeft)};
    r.neutral = {"Portrait", choose_orientation(world, eng::Orientation::Kind::Portrait)};
    return r;
}

eng::DialogRequest vibration_dialog(eng::World& world) {
    eng::DialogRequest r;
    r.title = "Phone Vibration";
    r.message = "Should the phone vibrate as you play? Please select On or Off.";
    r.positive = {"On", choose_vibration(world, 0)};
    r.neutral = {"Off", choose_vibration(world, 1)};
    return r;
}

} // namespace dw

#pragma once

#include "platform/ui/overlays/alert_dialog.h"

namespace eng {
class World;
}

namespace dw {

// The two device-settings dialogs of the run scene. Their actions reach only the platform and the
// preference store, through the World, never the scene's components: they may run after the
// scene that showed them is gone. A dismissed dialog stores nothing.

// "Landscape" or "Portrait": turns the screen, stores the choice and starts the run scene again.
eng::DialogRequest orientation_dialog(eng::World& world);
// "On" or "Off": stores the choice, which the next crash reads.
eng::DialogRequest vibration_dialog(eng::World& world);

} // namespace dw

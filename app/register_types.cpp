/*
 * Gathers the type registrations of the platform, the game and the demonstration scenes into one
 * call on the caller's registry, and holds the one list of sorting layer names.
 */
#include "app/register_types.h"

#include "core/register_core.h"
#include "demo/demo_components.h"
#include "platform/audio/register_audio.h"
#include "platform/physics/register_physics.h"
#include "platform/render/register_render.h"
#include "platform/ui/register_ui.h"
#include "screens/register_screens.h"
#include "world/register_world.h"

namespace app {

void register_all_types(eng::TypeRegistry& types) {
    eng::register_audio_types(types);
    eng::register_physics_types(types);
    eng::register_render_types(types);
    eng::register_ui_types(types);
    dw::register_core_types(types);
    dw::register_world_types(types);
    dw::register_screens_types(types);
    demo::register_demo_types(types);
}

const std::vector<std::string>& sorting_layers() {
    // Built on the first call and kept until exit, so the returned reference stays valid;
    // "Background" at index 0 is the backmost.
    static const std::vector<std::string> layers = {"Background", "Default",   "Scenery", "Shadows",
                                                    "Items",      "Character", "Effects"};
    return layers;
}

} // namespace app

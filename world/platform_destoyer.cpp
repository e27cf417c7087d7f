/*
 * Compares its height with a marker object on each frame and destroys itself once it is the higher
 * one. The marker is looked up by name at start only; without it the segment stays.
 */
#include "world/platform_destoyer.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void PlatformDestoyer::describe(eng::TypeBuilder<PlatformDestoyer>& t) {
    t.field("platformDestructionPoint", &PlatformDestoyer::platform_destruction_point)
        .optional("found by name at start");
}

void PlatformDestoyer::start() {
    platform_destruction_point = world().find("platformDestructionPoint");
}

void PlatformDestoyer::update() {
    if (!platform_destruction_point) return;
    // Downhill is lower y, so a greater y means the segment has been passed.
    if (transform().position().y > platform_destruction_point->transform().position().y)
        world().destroy(game_object());
}

} // namespace dw

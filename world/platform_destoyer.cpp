#include "world/platform_destoyer.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void PlatformDestoyer::describe(eng::TypeBuilder<PlatformDestoyer>& t) {
    t.field("platformDestructionPoint", &PlatformDestoyer::platformDestructionPoint)
        .optional("found by name at start");
}

void PlatformDestoyer::start() {
    platformDestructionPoint = world().find("platformDestructionPoint");
}

void PlatformDestoyer::update() {
    if (!platformDestructionPoint) return;
    if (transform().position().y > platformDestructionPoint->transform().position().y)
        world().destroy(game_object());
}

} // namespace dw

#include "world/platform_destoyer.h"

namespace dw {

void PlatformDestoyer::update() {
    if (!platformDestructionPoint) return;
    if (transform().position().y > platformDestructionPoint->transform().position().y)
        world().destroy(game_object());
}

} // namespace dw

#include "world/explosion_script.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "screens/ui_manager.h"

namespace dw {

void ExplosionScript::describe(eng::TypeBuilder<ExplosionScript>& t) {
    t.field("uiManager", &ExplosionScript::uiManager)
        .optional("found at start: the world's UIManager")
        .method("FinishExplode", &ExplosionScript::FinishExplode);
}

void ExplosionScript::start() {
    uiManager = UIManager::Instance(world());
}

void ExplosionScript::FinishExplode() {
    if (uiManager) uiManager->GameOver();
}

} // namespace dw

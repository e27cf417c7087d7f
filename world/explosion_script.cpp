/*
 * Passes the end of the explosion on to the UI manager found at start. `finish_explode` is
 * registered by name, so it can be bound from data, and does nothing when no manager was found.
 */
#include "world/explosion_script.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "screens/ui_manager.h"

namespace dw {

void ExplosionScript::describe(eng::TypeBuilder<ExplosionScript>& t) {
    t.field("uiManager", &ExplosionScript::ui_manager)
        .optional("found at start: the world's UIManager")
        .method("FinishExplode", &ExplosionScript::finish_explode);
}

void ExplosionScript::start() {
    ui_manager = UiManager::instance_of(world());
}

void ExplosionScript::finish_explode() {
    if (ui_manager) ui_manager->game_over();
}

} // namespace dw

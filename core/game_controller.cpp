/*
 * Counts the run's pickups: the character's contacts raise the count through update_star, and its
 * crash submits the total as a score.
 */
#include "core/game_controller.h"

#include "core/player.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "screens/ui_manager.h"

namespace dw {

void GameController::describe(eng::TypeBuilder<GameController>& t) {
    t.field("uiManager", &GameController::ui_manager)
        .optional("found at start: the world's UIManager")
        .field("player", &GameController::player)
        .optional("found at start: the world's Player")
        .field("stages", &GameController::stages)
        .field("totalStars", &GameController::total_stars)
        .method("UpdateStar", &GameController::update_star);
}

// An empty list returns before the draw, so it uses no random number; a null entry drawn leaves
// every stage as it was.
void GameController::start() {
    ui_manager = UiManager::instance_of(world());
    player = Player::instance_of(world());
    total_stars = 0;
    if (stages.empty()) return;
    int i = world().random().range(0, static_cast<int>(stages.size()));
    if (stages[static_cast<size_t>(i)]) stages[static_cast<size_t>(i)]->set_active(true);
}

// The count rises even without a UiManager, since the score submitted at a crash reads it.
void GameController::update_star() {
    total_stars += 1;
    if (ui_manager) ui_manager->update_star(total_stars);
}

} // namespace dw

#include "core/game_controller.h"

#include "core/player.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "screens/ui_manager.h"

namespace dw {

void GameController::describe(eng::TypeBuilder<GameController>& t) {
    t.field("uiManager", &GameController::uiManager)
        .optional("found at start: the world's UIManager")
        .field("player", &GameController::player)
        .optional("found at start: the world's Player")
        .field("stages", &GameController::stages)
        .field("totalStars", &GameController::totalStars)
        .method("UpdateStar", &GameController::UpdateStar);
}

void GameController::start() {
    uiManager = UIManager::Instance(world());
    player = Player::Instance(world());
    totalStars = 0;
    if (stages.empty()) return;
    int i = world().random().range(0, static_cast<int>(stages.size()));
    if (stages[static_cast<size_t>(i)]) stages[static_cast<size_t>(i)]->set_active(true);
}

void GameController::UpdateStar() {
    totalStars += 1;
    if (uiManager) uiManager->UpdateStar(totalStars);
}

} // namespace dw

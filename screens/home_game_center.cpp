#include "screens/home_game_center.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/services/game_services.h"

namespace dw {

// No fields.
void GameCenter::describe(eng::TypeBuilder<GameCenter>&) {}

void GameCenter::start() {
    // The sign-in answers before it returns, so `this` is still alive when it does.
    world().services().get<eng::GameServices>().sign_in(
        [this](bool success) { login_complete(success); });
}

void GameCenter::login_complete(bool /*success*/) {}

} // namespace dw

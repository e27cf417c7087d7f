#include "screens/home_game_center.h"

#include "platform/services/game_services.h"

namespace dw {

void GameCenter::start() {
    auto* services = world().services().find<eng::GameServices>();
    if (!services) return;
    // The sign-in answers before it returns, so `this` is still alive when it does.
    services->sign_in([this](bool success) { LoginComplete(success); });
}

void GameCenter::LoginComplete(bool /*success*/) {}

} // namespace dw

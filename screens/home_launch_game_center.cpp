#include "screens/home_launch_game_center.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/services/game_services.h"

namespace dw {

void launchGameCenter::describe(eng::TypeBuilder<launchGameCenter>& t) {
    t.method("launchGC", &launchGameCenter::launchGC);
}

void launchGameCenter::launchGC() {
    if (auto* services = world().services().find<eng::GameServices>())
        services->show_leaderboards();
}

} // namespace dw

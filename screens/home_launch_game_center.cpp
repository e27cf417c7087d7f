/*
 * Registers one method as "launchGC"; calling it asks the game services to show their
 * leaderboards, and no state is kept here.
 */
#include "screens/home_launch_game_center.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/services/game_services.h"

namespace dw {

void LaunchGameCenter::describe(eng::TypeBuilder<LaunchGameCenter>& t) {
    t.method("launchGC", &LaunchGameCenter::launch_game_center);
}

void LaunchGameCenter::launch_game_center() {
    world().services().get<eng::GameServices>().show_leaderboards();
}

} // namespace dw

/*
 * Passes a press of the button on to the game services, which put up their own leaderboard screen.
 */
#include "screens/home_launch_game_center.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/services/game_services.h"

namespace dw {

void launchGameCenter::describe(eng::TypeBuilder<launchGameCenter>& t) {
    t.method("launchGC", &launchGameCenter::launchGC);
}

void launchGameCenter::launchGC() {
    world().services().get<eng::GameServices>().show_leaderboards();
}

} // namespace dw

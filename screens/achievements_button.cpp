/*
 * Turns the achievements service's standings into views and hands them to the achievements screen
 * when the method registered as "Open" runs.
 */
#include "screens/achievements_button.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/store/achievements.h"
#include "platform/ui/overlays/achievements_screen.h"

namespace dw {

void AchievementsButton::describe(eng::TypeBuilder<AchievementsButton>& t) {
    t.method("Open", &AchievementsButton::open_achievements);
}

void AchievementsButton::open_achievements() {
    // Built afresh on each call, in the order standings() gives, so nothing is kept here between
    // openings.
    std::vector<eng::AchievementView> views;
    for (const eng::Achievements::Standing& s :
         world().services().get<eng::Achievements>().standings())
        views.push_back({s.title, s.progress, s.goal, s.completed});
    world().services().get<eng::AchievementsScreen>().open(std::move(views));
}

} // namespace dw

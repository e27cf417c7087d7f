#include "screens/todays_run.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/services/daily_seed.h"

namespace dw {

namespace {
constexpr int run_scene = 1;
}

void TodaysRun::describe(eng::TypeBuilder<TodaysRun>& t) {
    t.method("Play", &TodaysRun::play_todays_run);
}

void TodaysRun::play_todays_run() {
    // Reseeded just before the run scene loads, so the run's recorded start is the day's seed
    // itself, which the board server checks.
    world().random().reseed(eng::daily_seed(world().services().get<eng::Calendar>().today()));
    world().load_scene(run_scene);
}

} // namespace dw

/*
 * Enters the run's five component classes in the type registry, each paired with a text name that
 * here equals its C++ class name.
 */
#include "core/register_core.h"

#include "core/game_controller.h"
#include "core/health.h"
#include "core/player.h"
#include "core/score_system.h"
#include "core/speed_burst_script.h"
#include "platform/engine/type_builder.h"

namespace dw {

void register_core_types(eng::TypeRegistry& types) {
    types.add<GameController>("GameController");
    types.add<Player>("Player");
    types.add<SpeedBurstScript>("SpeedBurstScript");
    types.add<Health>("Health");
    types.add<ScoreSystem>("ScoreSystem");
}

} // namespace dw

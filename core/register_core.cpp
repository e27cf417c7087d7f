#include "core/register_core.h"

#include "core/game_controller.h"
#include "core/player.h"
#include "core/speed_burst_script.h"
#include "platform/engine/type_builder.h"

namespace dw {

void register_core_types(eng::TypeRegistry& types) {
    types.add<GameController>("GameController");
    types.add<Player>("Player");
    types.add<SpeedBurstScript>("SpeedBurstScript");
}

} // namespace dw

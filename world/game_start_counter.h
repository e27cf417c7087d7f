#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/type_registry.h"

namespace dw {

// Kept for the scenes that carry it; the countdown before a run is the character's own.
class GameStartCounter : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<GameStartCounter>& t);
};

} // namespace dw

#include "world/game_start_counter.h"

#include "platform/engine/type_builder.h"

namespace dw {

// No fields of its own.
void GameStartCounter::describe(eng::TypeBuilder<GameStartCounter>&) {}

} // namespace dw

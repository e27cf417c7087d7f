#pragma once

#include "platform/engine/game_object.h"

namespace dw {

// Signs in to the game services each time it is made; a failed sign-in waits for the next time.
class GameCenter : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<GameCenter>& t);
    void start() override;
    void login_complete(bool success);
};

} // namespace dw

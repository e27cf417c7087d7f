#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace dw {

// The "Watch best run" button of the game-over panel and of the home screen. It is offered
// only when there is a best run of the mode being played to watch (at a game over there always
// is: the run just played counts), and is not shown otherwise, nor while a replay is shown.
class WatchBestRun : public eng::Component {
  public:
    eng::Ref<eng::GameObject> button;

    static void describe(eng::TypeBuilder<WatchBestRun>& t);

    void on_enable() override;
    void start_watching();
};

} // namespace dw

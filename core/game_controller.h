#pragma once

#include "core/singleton.h"

#include <vector>

namespace dw {

class Player;
class UiManager;

// The run controller: owns the run's star count and switches one random stage on at the start.
class GameController : public Singleton<GameController> {
  public:
    eng::Ref<UiManager> ui_manager;
    eng::Ref<Player> player;
    int total_stars = 0;

    static void describe(eng::TypeBuilder<GameController>& t);

    void start() override;
    // One more star or snack: the count grows by one and the star text shows it.
    void update_star();

  private:
    std::vector<eng::Ref<eng::GameObject>> stages;
};

} // namespace dw

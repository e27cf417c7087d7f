#pragma once

#include "platform/engine/game_object.h"

namespace eng {
class UiText;
} // namespace eng

namespace dw {

class GameController;
class Player;

// The run distance, the records of both modes and the progress reported to the achievements:
// distance grows in ticks every half second while running, records are kept every frame.
class ScoreSystem : public eng::Component {
  public:
    Player* player = nullptr;
    GameController* gameController = nullptr;
    int vertScore = 0;
    eng::UiText* vertScoretext = nullptr;
    eng::UiText* highScore = nullptr;
    eng::UiText* highVertScore = nullptr;
    eng::UiText* lifeVertScore = nullptr;
    eng::UiText* casualhighScore = nullptr;
    eng::UiText* casualhighVertScore = nullptr;
    eng::UiText* casuallifeVertScore = nullptr;

    static void describe(eng::TypeBuilder<ScoreSystem>& t);

    void start() override;
    void update() override;

    void VertScoreUpdater();
    void normalScoring();
    void casualScoring();

  private:
    bool running() const;
    void increment(const char* title, int amount);
};

} // namespace dw

#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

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
    eng::Ref<Player> player;
    eng::Ref<GameController> gameController;
    int vertScore = 0;
    eng::Ref<eng::UiText> vertScoretext;
    eng::Ref<eng::UiText> highScore;
    eng::Ref<eng::UiText> highVertScore;
    eng::Ref<eng::UiText> lifeVertScore;
    eng::Ref<eng::UiText> casualhighScore;
    eng::Ref<eng::UiText> casualhighVertScore;
    eng::Ref<eng::UiText> casuallifeVertScore;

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

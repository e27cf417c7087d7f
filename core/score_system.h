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
    eng::Ref<GameController> game_controller;
    int vert_score = 0;
    eng::Ref<eng::UiText> vert_score_text;
    eng::Ref<eng::UiText> high_score_text;
    eng::Ref<eng::UiText> high_vert_score_text;
    eng::Ref<eng::UiText> life_vert_score_text;
    eng::Ref<eng::UiText> casual_high_score_text;
    eng::Ref<eng::UiText> casual_high_vert_score_text;
    eng::Ref<eng::UiText> casual_life_vert_score_text;

    static void describe(eng::TypeBuilder<ScoreSystem>& t);

    void start() override;
    void update() override;

    void vert_score_updater();
    void normal_scoring();
    void casual_scoring();

  private:
    bool running() const;
    void increment(const char* title, int amount);
};

} // namespace dw

#pragma once

#include "platform/engine/component.h"
#include "screens/mode_records.h"

namespace dw {

class ScoreSystem;

// "New best" on the game-over panel: shown once this run's distance or stars beat the record
// the mode held when the run scene was made; a run that only equals it is no record.
class NewBestMark : public eng::Component {
  public:
    eng::Ref<eng::GameObject> mark;

    static void describe(eng::TypeBuilder<NewBestMark>& t);

    void start() override;
    void update() override;

  private:
    eng::Ref<ScoreSystem> score_; // found once: a search of the scene every frame costs
    ModeRecords normal_at_start_;
    ModeRecords casual_at_start_;
};

} // namespace dw

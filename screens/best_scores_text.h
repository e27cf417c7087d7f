#pragma once

#include "platform/engine/component.h"
#include "screens/mode_records.h"

#include <optional>

namespace eng {
class UiText;
} // namespace eng

namespace dw {

// The records of the mode being played, where a player looks before a run: the longest run and
// the most stars. Follows the casual switch at once.
class BestScoresText : public eng::Component {
  public:
    eng::Ref<eng::UiText> label;

    static void describe(eng::TypeBuilder<BestScoresText>& t);

    void update() override;

  private:
    std::optional<ModeRecords> shown_; // the text is made anew only when these change
};

} // namespace dw

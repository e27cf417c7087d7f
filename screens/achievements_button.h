#pragma once

#include "platform/engine/component.h"

namespace dw {

// Opens the achievements screen: every title with its progress, as the progress file holds it.
class AchievementsButton : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<AchievementsButton>& t);

    void open_achievements();
};

} // namespace dw

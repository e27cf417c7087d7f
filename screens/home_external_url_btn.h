#pragma once

#include "platform/engine/game_object.h"

#include <string>

namespace dw {

// The home screen's outside links: the privacy policy, the game's social page, the maker's site,
// and the rating prompt on request.
class ExternalURLBTN : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<ExternalURLBTN>& t);

    void openTERMSandConditions();
    void openFBAPPPAPP();
    void openInfoButton();
    // Whatever the prompt's own conditions: the player asked for it.
    void rateDriftwell();

  private:
    void open(const std::string& address);
};

} // namespace dw

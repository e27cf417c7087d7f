#pragma once

#include "platform/engine/game_object.h"

#include <string>

namespace dw {

// The home screen's outside links: the privacy policy, the game's social page, the maker's site,
// and the rating prompt on request.
class ExternalURLBTN : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<ExternalURLBTN>& t);

    void open_terms_and_conditions();
    void open_facebook_app();
    void open_info_button();
    // Whatever the prompt's own conditions: the player asked for it.
    void rate_driftwell();

  private:
    void open(const std::string& address);
};

} // namespace dw

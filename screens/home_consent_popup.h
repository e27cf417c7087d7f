#pragma once

#include "platform/engine/game_object.h"

#include <string>
#include <string_view>

namespace dw {

// Asks for privacy consent each time the opening screen is made, until it has been accepted once.
// The game goes on behind the dialog: nothing waits for the answer.
class ConsetFormPopup : public eng::Component {
  public:
    static constexpr const char* title = "WE VALUE YOUR PRIVACY ";
    static constexpr const char* accept_label = "ACCEPT";
    static constexpr const char* policy_label = "PRIVACY POLICY";
    static std::string message(const std::string& board_server);
    static void describe(eng::TypeBuilder<ConsetFormPopup>& t);

    void start() override;
};

} // namespace dw

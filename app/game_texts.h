#pragma once

#include "platform/engine/json.h"

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The words the outside services show, kept as data beside the other assets.
struct GameTexts {
    std::vector<std::string> board_names; // display names, by the board's number
    std::string rating_title;
    std::string rating_message;
    std::string rating_rate;
    std::string rating_later;
    std::string rating_never;
    int rating_requests_needed = 0;
    int rating_days_needed = 0;
};

// Reads the texts document; throws std::runtime_error naming `origin` and the member at fault
// when a member is missing or of the wrong kind.
GameTexts parse_game_texts(const eng::Json& document, const std::string& origin);
GameTexts load_game_texts(const std::filesystem::path& file);

} // namespace app

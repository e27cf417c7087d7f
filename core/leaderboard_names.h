#pragma once

#include <array>
#include <string_view>

namespace dw {

// The six leaderboards the crash submits to, by the number the game services know them by.
enum class LeaderboardNames {
    LongestRun = 0,
    MostStars = 1,
    LifeDistance = 2,
    CasualLongestRun = 3,
    CasualMostStars = 4,
    CasualLifeDistance = 5,
};

// The boards by number as the texts file names them; their display names are data.
inline constexpr std::array<std::string_view, 6> leaderboard_keys = {
    "LongestRun",       "MostStars",       "LifeDistance",
    "CasualLongestRun", "CasualMostStars", "CasualLifeDistance"};

} // namespace dw

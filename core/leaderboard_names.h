#pragma once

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

} // namespace dw

#pragma once

#include "platform/engine/type_registry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct AchievementDefinition {
    int id = 0;
    std::string title;
    int goal = 1;
    int start = 0;
};

// Reads {"achievements": [{"id", "title", "goal", "start"?}, ...]} in order. Throws
// std::runtime_error naming the file and the entry when the data is malformed: ids and titles
// must be unique, goals positive, starts between 0 and the goal.
std::vector<AchievementDefinition> load_achievement_definitions(const std::filesystem::path& file);
std::vector<AchievementDefinition> parse_achievement_definitions(const Json& document,
                                                                 const std::string& origin);

} // namespace eng

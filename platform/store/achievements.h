#pragma once

#include "platform/automation/platform_record.h"
#include "platform/engine/log.h"
#include "platform/store/achievement_definitions.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Achievement progress, kept in memory, reported by title and saved whole to one JSON file
// under the data directory. The file is read when the component is made.
class Achievements {
  public:
    using Toast = std::function<void(const std::string& title)>;

    Achievements(std::vector<AchievementDefinition> definitions,
                 const std::filesystem::path& data_directory, Log& log, PlatformRecord& record,
                 Toast toast = {});

    // Adds `amount` while the achievement is below its goal; reaching the goal completes it
    // (progress stops at the goal) and shows its toast. Later calls change nothing.
    void increment(const std::string& title, int amount);
    // Writes every achievement's progress, in definition order. False when the file could not
    // be written (the log says why; progress stays in memory).
    bool save();

    std::optional<int> progress(std::string_view title) const;
    bool completed(std::string_view title) const;
    // The data directory + "/SaveData/Achievements/" + "/achievement-save.json", as text.
    const std::string& file_path() const { return file_path_; }
    const std::string& folder_path() const { return folder_path_; }
    void set_toast(Toast toast) { toast_ = std::move(toast); }

  private:
    struct Entry {
        AchievementDefinition definition;
        int value = 0;
        bool completed = false;
    };

    void restore();
    void apply_saved(int id, int value);
    Entry* find(std::string_view title);
    const Entry* find(std::string_view title) const;

    std::vector<Entry> entries_;
    std::string folder_path_;
    std::string file_path_;
    Log& log_;
    PlatformRecord& record_;
    Toast toast_;
    std::set<std::string, std::less<>> unknown_titles_logged_;
};

} // namespace eng

#pragma once

#include "platform/engine/log.h"
#include "platform/services/platform_record.h"
#include "platform/store/achievement_definitions.h"
#include "platform/store/background_writer.h"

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
    ~Achievements(); // waits for the saves handed over
    Achievements(const Achievements&) = delete;
    Achievements& operator=(const Achievements&) = delete;

    // Adds `amount` while the achievement is below its goal; reaching the goal completes it
    // (progress stops at the goal) and shows its toast. Later calls change nothing.
    void increment(const std::string& title, int amount);
    // Writes every achievement's progress, in definition order: a copy is handed to the
    // background writer and the call returns, so the disk never holds up a frame. A save that
    // fails is logged (progress stays in memory) by a later save or flush.
    void save();
    // Waits until every save handed over is on the disk. False when any since the last flush
    // failed (the log says why).
    bool flush();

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
    // Logs the failed saves the writer has reported, counting them for the next flush.
    void report_failures();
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
    size_t failures_since_flush_ = 0;
    BackgroundWriter writer_; // last: its thread ends before the rest goes
};

} // namespace eng

#pragma once

#include "platform/engine/log.h"
#include "platform/store/achievement_definitions.h"
#include "platform/store/background_file_writer.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class PlatformRecord;

// Achievement progress, kept in memory, reported by title and saved whole to one JSON file
// under the data directory. The file is read when the component is made.
class Achievements {
  public:
    using Toast = std::function<void(const std::string& title)>;

    Achievements(std::vector<AchievementDefinition> definitions,
                 const std::filesystem::path& data_directory, Log& log, PlatformRecord& record,
                 Toast toast = {});
    // Progress in memory only: nothing is read at start, and a save is recorded and written
    // nowhere.
    Achievements(std::vector<AchievementDefinition> definitions, Log& log, PlatformRecord& record);

    // Adds `amount` while the achievement is below its goal; reaching the goal completes it
    // (progress stops at the goal) and shows its toast. Later calls change nothing.
    void increment(std::string_view title, int amount);
    // Writes every achievement's progress, in definition order. The file is written on a
    // thread of its own, so a save never holds up a frame; a failure is logged at a later save
    // or flush, and progress stays in memory.
    void save();
    // Waits until the saves asked so far are on the disk. False when any of them failed. A save
    // followed by a flush that returned true is acknowledged: the file on the disk is then the
    // new one, whole, whatever happens next.
    bool flush();
    // How many saves have reached the disk or failed; it only grows. Never waits.
    std::uint64_t settled_saves() const { return writer_.settled_writes(); }

    // Where one achievement stands, for a screen that lists them all.
    struct Standing {
        std::string title;
        int progress = 0;
        int goal = 1;
        bool completed = false;
    };
    // Every achievement, in definition order.
    std::vector<Standing> standings() const;

    std::optional<int> progress(std::string_view title) const;
    bool completed(std::string_view title) const;
    // The data directory + "/SaveData/Achievements/" + "/achievement-save.json", as text.
    const std::string& file_path() const { return file_path_; }
    void set_toast(Toast toast) { toast_ = std::move(toast); }

  private:
    struct Entry {
        AchievementDefinition definition;
        int value = 0;
        bool completed = false;
    };

    void add_entries(std::vector<AchievementDefinition> definitions);
    void restore();
    void log_write_errors();
    // What a save writes: every achievement's progress, in definition order.
    std::string progress_text() const;
    void apply_saved(int id, int value);
    Entry* find(std::string_view title);
    const Entry* find(std::string_view title) const;

    std::vector<Entry> entries_;
    // Title to place in entries_, the first of a title kept; the views are the entries' own
    // titles, which stay put once every entry is in.
    std::unordered_map<std::string_view, size_t> by_title_;
    std::string folder_path_;
    std::string file_path_;
    Log& log_;
    PlatformRecord& record_;
    Toast toast_;
    bool keeps_file_ = true;
    std::set<std::string, std::less<>> unknown_titles_logged_;
    BackgroundFileWriter writer_; // last: it writes until everything above is gone
};

} // namespace eng

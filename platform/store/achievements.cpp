#include "platform/store/achievements.h"

#include "platform/store/atomic_file.h"
#include "platform/store/move_aside.h"
#include "platform/store/utf8_path.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

namespace eng {

namespace {

// The saved format's path, built by plain concatenation: the separator doubles before the name.
constexpr const char* kFolder = "/SaveData/Achievements/";
constexpr const char* kFileName = "/achievement-save.json";

std::optional<int> int32_member(const Json& entry, const char* name) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_number_integer() || *it < std::numeric_limits<int>::min() ||
        *it > std::numeric_limits<int>::max())
        return std::nullopt;
    return it->get<int>();
}

// The saved (id, value) pairs in file order, or nothing when the document is not a progress
// list as this component writes it.
std::optional<std::vector<std::pair<int, int>>> parse_progress(const std::string& text) {
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    auto list = document.find("achievementProgressList");
    if (list == document.end() || !list->is_array()) return std::nullopt;
    std::vector<std::pair<int, int>> saved;
    for (const Json& entry : *list) {
        if (!entry.is_object()) return std::nullopt;
        std::optional<int> id = int32_member(entry, "id");
        std::optional<int> value = int32_member(entry, "value");
        if (!id || !value || *value < 0) return std::nullopt;
        saved.emplace_back(*id, *value);
    }
    return saved;
}

std::optional<std::string> read_whole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

} // namespace

Achievements::Achievements(std::vector<AchievementDefinition> definitions,
                           const std::filesystem::path& data_directory, Log& log,
                           PlatformRecord& record, Toast toast)
    : folder_path_(utf8_of(data_directory) + kFolder), file_path_(folder_path_ + kFileName),
      log_(log), record_(record), toast_(std::move(toast)) {
    for (AchievementDefinition& d : definitions) {
        bool done = d.start >= d.goal;
        int start = d.start;
        entries_.push_back({std::move(d), start, done});
    }
    restore();
}

Achievements::~Achievements() {
    flush();
}

void Achievements::restore() {
    std::filesystem::path file = path_from_utf8(file_path_);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return; // first launch
    std::optional<std::string> text = read_whole(file);
    std::optional<std::vector<std::pair<int, int>>> saved;
    if (text) saved = parse_progress(*text);
    if (saved) {
        for (auto [id, value] : *saved)
            apply_saved(id, value);
        return;
    }
    const char* problem = text ? "is damaged" : "cannot be read";
    std::optional<std::filesystem::path> moved = move_aside(file, std::chrono::system_clock::now());
    if (moved)
        log_.warning("achievement progress " + file_path_ + " " + problem + "; moved it to " +
                     utf8_of(*moved) + "; progress starts from the definitions");
    else
        log_.error("achievement progress " + file_path_ + " " + problem +
                   " and could not be moved aside; progress starts from the definitions");
}

// Restoring announces nothing: a goal reached in an earlier launch shows no toast.
void Achievements::apply_saved(int id, int value) {
    for (Entry& e : entries_) {
        if (e.definition.id != id) continue;
        e.value = std::min(value, e.definition.goal);
        e.completed = e.value >= e.definition.goal;
        return;
    }
    // Saved by a version that knew other achievements: skipped.
}

void Achievements::increment(const std::string& title, int amount) {
    record_.add("achievementIncrements", {{"title", title}, {"amount", amount}});
    Entry* e = find(title);
    if (!e) {
        if (unknown_titles_logged_.insert(title).second)
            log_.warning("no achievement titled \"" + title + "\"; its progress is ignored");
        return;
    }
    if (e->completed || amount <= 0) return;
    int goal = e->definition.goal;
    e->value = amount >= goal - e->value ? goal : e->value + amount;
    if (e->value < goal) return;
    e->completed = true;
    if (toast_) toast_(e->definition.title);
}

void Achievements::save() {
    record_.add("achievementSaves", {{"file", file_path_}});
    Json list = Json::array();
    for (const Entry& e : entries_)
        list.push_back({{"id", e.definition.id}, {"value", e.value}});
    Json document = {{"achievementProgressList", std::move(list)}};

    // The folder is made again for every save: the player may have cleared it.
    writer_.post([folder = folder_path_, file = file_path_,
                  text = document.dump(4) + "\n"]() -> std::optional<std::string> {
        std::error_code ec;
        std::filesystem::create_directories(path_from_utf8(folder), ec);
        if (ec)
            return "achievement progress not saved: cannot create " + folder + ": " + ec.message();
        if (auto error = write_file_atomically(path_from_utf8(file), text))
            return "achievement progress not saved: " + *error;
        return std::nullopt;
    });
    report_failures();
}

bool Achievements::flush() {
    writer_.wait();
    report_failures();
    return std::exchange(failures_since_flush_, 0) == 0;
}

void Achievements::report_failures() {
    for (const std::string& f : writer_.take_failures()) {
        log_.error(f);
        ++failures_since_flush_;
    }
}

std::optional<int> Achievements::progress(std::string_view title) const {
    const Entry* e = find(title);
    if (!e) return std::nullopt;
    return e->value;
}

bool Achievements::completed(std::string_view title) const {
    const Entry* e = find(title);
    return e && e->completed;
}

Achievements::Entry* Achievements::find(std::string_view title) {
    return const_cast<Entry*>(std::as_const(*this).find(title));
}

const Achievements::Entry* Achievements::find(std::string_view title) const {
    for (const Entry& e : entries_)
        if (e.definition.title == title) return &e;
    return nullptr;
}

} // namespace eng

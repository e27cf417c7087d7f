#include "platform/store/achievements.h"

#include "platform/engine/json_text.h"
#include "platform/engine/platform_record.h"
#include "platform/store/move_aside.h"
#include "platform/store/utf8_path.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

namespace eng {

namespace {

// The saved format's path, built by plain concatenation: the separator doubles before the name.
constexpr const char* kFolder = "/SaveData/Achievements/";
constexpr const char* kFileName = "/achievement-save.json";

std::optional<int> int32_member(const nlohmann::json& entry, const char* name) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_number_integer() || *it < std::numeric_limits<int>::min() ||
        *it > std::numeric_limits<int>::max())
        return std::nullopt;
    return it->get<int>();
}

struct SavedProgress {
    std::vector<std::pair<int, int>> values; // (id, value) in file order
    std::vector<std::string> skipped;        // why each entry left out was left out
};

// The saved progress, or nothing (and the reason in `fault`) when the document is not a progress
// list. A stored file is read into a plain map: its order carries no meaning, and a file of
// many keys must not cost more than a sorted insert each.
std::optional<SavedProgress> parse_progress(const std::string& text, std::string& fault) {
    nlohmann::json document = parse_json_text<nlohmann::json>(text, fault);
    if (!fault.empty()) return std::nullopt;
    auto list = document.is_object() ? document.find("achievementProgressList") : document.end();
    if (list == document.end() || !list->is_array()) {
        fault = "no \"achievementProgressList\" array";
        return std::nullopt;
    }
    SavedProgress saved;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        std::optional<int> id = entry.is_object() ? int32_member(entry, "id") : std::nullopt;
        std::optional<int> value = entry.is_object() ? int32_member(entry, "value") : std::nullopt;
        if (id && value)
            saved.values.emplace_back(*id, *value);
        else
            saved.skipped.push_back("entry " + std::to_string(i) +
                                    " has no 32-bit integer \"id\" and \"value\"");
    }
    return saved;
}

// The whole file, or nothing (and the reason) when it is not a readable file: a folder or a
// pipe in its place is never opened, so it can neither stop nor stall the start.
std::optional<std::string> read_whole(const std::filesystem::path& file, std::string& fault) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        fault = "it is not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        fault = "it cannot be read";
        return std::nullopt;
    }
    return text;
}

} // namespace

Achievements::Achievements(std::vector<AchievementDefinition> definitions,
                           const std::filesystem::path& data_directory, Log& log,
                           PlatformRecord& record, Toast toast)
    : folder_path_(utf8_of(data_directory) + kFolder), file_path_(folder_path_ + kFileName),
      log_(log), record_(record), toast_(std::move(toast)),
      writer_(path_from_utf8(folder_path_), path_from_utf8(file_path_)) {
    add_entries(std::move(definitions));
    restore();
}

Achievements::Achievements(std::vector<AchievementDefinition> definitions, Log& log,
                           PlatformRecord& record)
    : log_(log), record_(record), keeps_file_(false), writer_({}, {}) {
    add_entries(std::move(definitions));
}

void Achievements::add_entries(std::vector<AchievementDefinition> definitions) {
    for (AchievementDefinition& d : definitions) {
        bool done = d.start >= d.goal;
        int start = d.start;
        entries_.push_back({std::move(d), start, done});
    }
    by_title_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        by_title_.try_emplace(entries_[i].definition.title, i);
}

void Achievements::restore() {
    std::filesystem::path file = path_from_utf8(file_path_);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return; // first launch
    std::string fault;
    std::optional<std::string> text = read_whole(file, fault);
    std::optional<SavedProgress> saved;
    if (text) saved = parse_progress(*text, fault);
    if (saved) {
        for (const std::string& why : saved->skipped)
            log_.warning("achievement progress " + file_path_ + ": " + why + "; skipped");
        for (auto [id, value] : saved->values)
            apply_saved(id, value);
        return;
    }
    std::optional<std::filesystem::path> moved = move_aside(file, std::chrono::system_clock::now());
    if (moved)
        log_.warning("achievement progress " + file_path_ + " is damaged (" + fault +
                     "); moved it to " + utf8_of(*moved) +
                     "; progress starts from the definitions");
    else
        log_.error("achievement progress " + file_path_ + " is damaged (" + fault +
                   ") and could not be moved aside; progress starts from the definitions");
}

// Restoring sets each value as stored and announces nothing: a goal reached in an earlier
// launch shows no toast.
void Achievements::apply_saved(int id, int value) {
    for (Entry& e : entries_) {
        if (e.definition.id != id) continue;
        e.value = value;
        e.completed = e.value >= e.definition.goal;
        return;
    }
    // Saved by a version that knew other achievements: skipped.
}

void Achievements::increment(std::string_view title, int amount) {
    record_.add("achievementIncrements", {{"title", title}, {"amount", amount}});
    Entry* e = find(title);
    if (!e) {
        if (unknown_titles_logged_.insert(std::string(title)).second)
            log_.warning("no achievement titled \"" + std::string(title) +
                         "\"; its progress is ignored");
        return;
    }
    if (e->completed || amount <= 0) return;
    int goal = e->definition.goal;
    // In 64 bits: a restored value may lie anywhere in the 32-bit range.
    e->value = static_cast<int>(std::min<std::int64_t>(std::int64_t{e->value} + amount, goal));
    if (e->value < goal) return;
    e->completed = true;
    if (toast_) toast_(e->definition.title);
}

void Achievements::save() {
    log_write_errors();
    // Relative to the data directory, so that a run and its replay, kept elsewhere, record alike.
    record_.add("achievementSaves", {{"file", std::string(kFolder + 1) + kFileName}});
    if (!keeps_file_) return;
    writer_.write(progress_text());
}

// The document as the JSON library pretty-prints it (four spaces a level), written out
// directly: a save comes in the frame a run ends, and building and printing a document there
// cost more than the rest of that frame.
std::string Achievements::progress_text() const {
    if (entries_.empty()) return "{\n    \"achievementProgressList\": []\n}\n";
    std::string text;
    text.reserve(64 * (entries_.size() + 1));
    auto append = [&](int number) {
        char digits[16];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    };
    text += "{\n    \"achievementProgressList\": [\n";
    for (size_t i = 0; i < entries_.size(); ++i) {
        text += "        {\n            \"id\": ";
        append(entries_[i].definition.id);
        text += ",\n            \"value\": ";
        append(entries_[i].value);
        text += i + 1 < entries_.size() ? "\n        },\n" : "\n        }\n";
    }
    text += "    ]\n}\n";
    return text;
}

bool Achievements::flush() {
    bool ok = writer_.flush();
    log_write_errors();
    return ok;
}

void Achievements::log_write_errors() {
    for (const std::string& error : writer_.take_errors())
        log_.error("achievement progress not saved: " + error);
}

std::vector<Achievements::Standing> Achievements::standings() const {
    std::vector<Standing> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.push_back({e.definition.title, e.value, e.definition.goal, e.completed});
    return out;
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
    auto it = by_title_.find(title);
    return it == by_title_.end() ? nullptr : &entries_[it->second];
}

} // namespace eng

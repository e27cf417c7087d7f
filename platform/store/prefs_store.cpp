#include "platform/store/prefs_store.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <stdexcept>
#include <string>

namespace eng {

namespace {

bool fits_int(std::int64_t v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

} // namespace

PrefsStore::PrefsStore(Database& database, Log& log, std::string table)
    : database_(database), table_(std::move(table)),
      upsert_("INSERT INTO " + table_ +
              "(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value") {
    database_.read("SELECT key, value FROM " + table_, {}, [&](const SqlRow& row) {
        std::string key = row.text(0);
        // Rows this store did not write (another program's text, an out-of-range number) are
        // left in the file untouched but not offered as preferences.
        if (!row.is_integer(1) || !fits_int(row.integer(1))) {
            log.warning("preference " + key + " does not hold a 32-bit integer; ignored");
            return;
        }
        values_[key] = {static_cast<int>(row.integer(1)), true};
    });
    database_.attach(*this);
}

PrefsStore::~PrefsStore() {
    database_.detach(*this);
}

int PrefsStore::get_int(std::string_view key, int default_value) const {
    auto it = values_.find(key);
    return it == values_.end() || !it->second.present ? default_value : it->second.value;
}

void PrefsStore::set_int(std::string_view key, int value) {
    write(*values_.try_emplace(std::string(key)).first, value); // a new key's one allocation
}

int PrefsStore::get_int(const FixedKey& key, int default_value) const {
    const Value& v = fixed_entry(key).second;
    return v.present ? v.value : default_value;
}

void PrefsStore::set_int(const FixedKey& key, int value) {
    write(fixed_entry(key), value);
}

PrefsStore::Entry& PrefsStore::fixed_entry(const FixedKey& key) const {
    if (key.slot >= fixed_slots)
        throw std::out_of_range("preference " + std::string(key.name) + ": fixed slot " +
                                std::to_string(key.slot) + " is beyond the store's " +
                                std::to_string(fixed_slots));
    Entry*& entry = fixed_[key.slot];
    if (!entry) entry = &*values_.try_emplace(std::string(key.name)).first;
    assert(entry->first == key.name && "a fixed slot named two keys");
    return *entry;
}

void PrefsStore::write(Entry& entry, int value) {
    Value& v = entry.second;
    if (v.present && v.value == value) return; // already stored
    v = {value, true};
    // A full ring (a writer held up for a long while) is emptied into the database's queue.
    if (!handed_.push({&entry.first, value})) {
        database_.drain_feeds();
        handed_.push({&entry.first, value});
    }
    database_.pass_on_news();
}

void PrefsStore::take(std::vector<Database::Statement>& into) {
    for (Handed h; handed_.pop(h);)
        into.push_back({upsert_, {*h.key, static_cast<std::int64_t>(h.value)}});
}

bool PrefsStore::has(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.present;
}

std::vector<std::pair<std::string, int>> PrefsStore::all() const {
    std::vector<std::pair<std::string, int>> sorted;
    for (const Entry& e : values_)
        if (e.second.present) sorted.emplace_back(e.first, e.second.value);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace eng

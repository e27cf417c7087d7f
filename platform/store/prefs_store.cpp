#include "platform/store/prefs_store.h"

#include <algorithm>
#include <limits>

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
        values_[key] = static_cast<int>(row.integer(1));
    });
    database_.attach(*this);
}

PrefsStore::~PrefsStore() {
    database_.detach(*this);
}

int PrefsStore::get_int(std::string_view key, int default_value) const {
    auto it = values_.find(key);
    return it == values_.end() ? default_value : it->second;
}

void PrefsStore::set_int(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.try_emplace(std::string(key), value).first; // a key's one allocation
    else if (it->second == value)
        return; // already stored
    it->second = value;
    // A full ring (a writer held up for a long while) is emptied into the database's queue.
    if (!handed_.push({&it->first, value})) {
        database_.drain_feeds();
        handed_.push({&it->first, value});
    }
    database_.pass_on_news();
}

void PrefsStore::take(std::vector<Database::Statement>& into) {
    for (Handed h; handed_.pop(h);)
        into.push_back({upsert_, {*h.key, static_cast<std::int64_t>(h.value)}});
}

bool PrefsStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::vector<std::pair<std::string, int>> PrefsStore::all() const {
    std::vector<std::pair<std::string, int>> sorted(values_.begin(), values_.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace eng

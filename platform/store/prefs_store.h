#pragma once

#include "platform/engine/log.h"
#include "platform/store/database.h"
#include "platform/store/handover_ring.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

// The preference store: 32-bit integer values by key, in one table of the database (`prefs`, the
// game's, unless another of the same shape is named). Every key is read from the database once,
// when the store is made; after that reads come from memory and each write is visible at once
// and handed to the database's background writer through a fixed ring, which the writer empties
// at its own pace: a write of a key already known takes no lock and makes no allocation. A write
// is acknowledged, safe from a kill, once the database acknowledges it (see Database).
class PrefsStore : private Database::Feed {
  public:
    PrefsStore(Database& database, Log& log, std::string table = "prefs");
    ~PrefsStore() override; // what is still in the ring goes to the database's queue
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int get_int(std::string_view key, int default_value = 0) const;
    void set_int(std::string_view key, int value);
    bool has(std::string_view key) const;
    // Every key present, sorted by key.
    std::vector<std::pair<std::string, int>> all() const;

  private:
    // Looked up by a string_view without making a string: a read is one hash and one compare.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    // A write on its way: the key is the map's own, which never moves or changes once made.
    struct Handed {
        const std::string* key = nullptr;
        int value = 0;
    };
    // The writer thread's side.
    void take(std::vector<Database::Statement>& into) override;

    Database& database_;
    std::string table_;
    std::string upsert_;
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> values_;
    HandoverRing<Handed, 1024> handed_;
};

} // namespace eng

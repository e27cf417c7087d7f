#pragma once

#include "platform/engine/log.h"
#include "platform/store/database.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

// The preference store: 32-bit integer values by key, in one table of the database (`prefs`, the
// game's, unless another of the same shape is named). Every key is read from the database once,
// when the store is made; after that reads come from memory and each write is visible at once
// and handed to the database's background writer; it is acknowledged, safe from a kill, once
// the database acknowledges it (see Database).
class PrefsStore {
  public:
    PrefsStore(Database& database, Log& log, std::string table = "prefs");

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

    Database& database_;
    std::string table_;
    std::string upsert_;
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> values_;
};

} // namespace eng

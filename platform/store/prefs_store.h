#pragma once

#include "platform/engine/log.h"
#include "platform/store/database.h"
#include "platform/store/handover_ring.h"

#include <array>
#include <cstddef>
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

    // A key the program names when it is built, given a fixed slot of its own (each slot always
    // with the same name, in every store it is used with): from its first use on, a read or a
    // write of it goes straight to its value, with no hash and no string compare.
    struct FixedKey {
        std::string_view name;
        std::size_t slot = 0;
    };
    static constexpr std::size_t fixed_slots = 32;

    int get_int(std::string_view key, int default_value = 0) const;
    void set_int(std::string_view key, int value);
    int get_int(const FixedKey& key, int default_value = 0) const;
    void set_int(const FixedKey& key, int value);
    bool has(std::string_view key) const;
    // Every key present, sorted by key.
    std::vector<std::pair<std::string, int>> all() const;

  private:
    // Looked up by a string_view without making a string: a read is one hash and one compare.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    // A key's value; a key a fixed slot was given before it was ever written is not present: it
    // reads as the caller's default and is neither stored nor listed.
    struct Value {
        int value = 0;
        bool present = false;
    };
    using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using Entry = Values::value_type;

    Entry& fixed_entry(const FixedKey& key) const;
    void write(Entry& entry, int value);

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
    // Entries only join the map (the writer thread reads their keys), so the slots' pointers
    // stay good. Both are filled in by a read of a fixed key too, hence mutable.
    mutable Values values_;
    mutable std::array<Entry*, fixed_slots> fixed_{};
    HandoverRing<Handed, 1024> handed_;
};

} // namespace eng

#pragma once

#include "platform/engine/log.h"
#include "platform/store/database.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

// The preference store: 32-bit integer values by key, in one table of the database (`prefs`, the
// game's, unless another of the same shape is named). Every key is read from the database once,
// when the store is made; after that reads come from memory and each write is visible at once.
// A write only stores the value in its key's slot: the database's writer looks over the slots at
// its own pace and writes each key whose value changed since it last looked, so a write of a key
// already known takes no lock, makes no allocation and wakes no thread, and a write of a fixed
// key (below) reads nothing at all. A write is acknowledged, safe from a kill, once the database
// acknowledges it (see Database).
class PrefsStore : private Database::Feed {
  public:
    PrefsStore(Database& database, Log& log, std::string table = "prefs");
    ~PrefsStore() override; // what the writer has not yet taken goes to the database's queue
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key the program names when it is built (its name outlives the store), given a fixed slot
    // of its own (each slot always with the same name, in every store it is used with): a read
    // or a write of it goes straight to its value, with no hash and no string compare.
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

    // A key's value and whether it is present at all (a key a fixed slot was given before it
    // was ever written is not: it reads as the caller's default and is neither stored nor
    // listed), in one word that the main thread writes and the writer reads.
    struct Word {
        static constexpr std::uint64_t present_bit = std::uint64_t{1} << 32;
        static std::uint64_t of(int value) {
            return present_bit | static_cast<std::uint32_t>(value);
        }
        static bool present(std::uint64_t word) { return word & present_bit; }
        static int value(std::uint64_t word) {
            return static_cast<int>(static_cast<std::uint32_t>(word));
        }
    };
    // A key's slot, and what the writer last took from it (which only the writer changes, and
    // the main thread while it moves a key into its fixed slot, both holding `guard_`).
    struct Place {
        std::atomic<std::uint64_t>* word = nullptr;
        std::uint64_t* taken = nullptr;
    };
    using Places = std::unordered_map<std::string, Place, KeyHash, std::equal_to<>>;
    // The slot of a key without a fixed one.
    struct Named {
        std::atomic<std::uint64_t> word{0};
        std::uint64_t taken = 0;
        const std::string* key = nullptr; // the map's own, which never moves or changes
    };
    // A fixed slot carries its name, stored with every write, so that a write needs to look at
    // nothing first; the map learns of it at the next look by name.
    struct alignas(32) Fixed {
        std::atomic<std::uint64_t> word{0};
        std::atomic<const char*> name{nullptr};
        std::atomic<std::size_t> size{0};
    };

    void check_slot(const FixedKey& key) const;
    // Makes the fixed slots written since the last look known by name, so that a key's one place
    // is its fixed slot from then on.
    void learn_fixed_slots() const;
    void bind(std::size_t slot, std::string_view name) const;
    const Place* find(std::string_view key) const;

    // The writer thread's side, and a flush's on the main thread, with `guard_` held.
    void take(std::vector<Database::Statement>& into) override;
    bool has_fixed_slot(const std::string& key) const;
    void hand_over(std::string_view key, std::uint64_t word,
                   std::vector<Database::Statement>& into) const;

    Database& database_;
    std::string table_;
    std::string upsert_;
    // Keys only join the map, whose entries point at their slots, which never move. Filled in by
    // a read too, hence mutable.
    mutable Places places_;
    // Held while a slot is made or a key moved into its fixed slot, and by the writer while it
    // looks the slots over; never by a write of a known key.
    mutable std::mutex guard_;
    mutable std::deque<Named> named_;
    mutable std::array<bool, fixed_slots> known_{}; // the map knows the fixed slot (main thread)
    // On lines of their own: what the main thread writes, and what the writer writes.
    alignas(64) mutable std::array<Fixed, fixed_slots> fixed_{};
    alignas(64) mutable std::array<std::uint64_t, fixed_slots> fixed_taken_{};
};

} // namespace eng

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

constexpr auto relaxed = std::memory_order_relaxed;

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
        std::uint64_t word = Word::of(static_cast<int>(row.integer(1)));
        Named& named = named_.emplace_back();
        auto it = places_.insert_or_assign(std::move(key), Place{&named.word, &named.taken}).first;
        named.key = &it->first;
        named.word.store(word, relaxed);
        named.taken = word; // the file has it already
    });
    database_.attach(*this);
}

PrefsStore::~PrefsStore() {
    database_.detach(*this);
}

int PrefsStore::get_int(std::string_view key, int default_value) const {
    const Place* place = find(key);
    std::uint64_t word = place ? place->word->load(relaxed) : 0;
    return Word::present(word) ? Word::value(word) : default_value;
}

void PrefsStore::set_int(std::string_view key, int value) {
    const Place* place = find(key);
    if (!place) {
        std::lock_guard lock(guard_);
        Named& named = named_.emplace_back(); // a new key's one allocation, with its map entry's
        auto it = places_.try_emplace(std::string(key), Place{&named.word, &named.taken}).first;
        named.key = &it->first;
        place = &it->second;
    }
    // Released, as a fixed slot's own writes are: the writer that sees it sees its name.
    place->word->store(Word::of(value), std::memory_order_release);
}

int PrefsStore::get_int(const FixedKey& key, int default_value) const {
    check_slot(key);
    if (!known_[key.slot]) bind(key.slot, key.name);
    std::uint64_t word = fixed_[key.slot].word.load(relaxed);
    return Word::present(word) ? Word::value(word) : default_value;
}

void PrefsStore::set_int(const FixedKey& key, int value) {
    check_slot(key);
    assert((!known_[key.slot] || std::string_view(fixed_[key.slot].name.load(),
                                                  fixed_[key.slot].size.load()) == key.name) &&
           "a fixed slot named two keys");
    Fixed& slot = fixed_[key.slot];
    slot.name.store(key.name.data(), relaxed);
    slot.size.store(key.name.size(), relaxed);
    slot.word.store(Word::of(value), std::memory_order_release);
}

bool PrefsStore::has(std::string_view key) const {
    const Place* place = find(key);
    return place && Word::present(place->word->load(relaxed));
}

std::vector<std::pair<std::string, int>> PrefsStore::all() const {
    learn_fixed_slots();
    std::vector<std::pair<std::string, int>> sorted;
    for (const auto& [key, place] : places_)
        if (std::uint64_t word = place.word->load(relaxed); Word::present(word))
            sorted.emplace_back(key, Word::value(word));
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

void PrefsStore::check_slot(const FixedKey& key) const {
    if (key.slot >= fixed_slots) [[unlikely]]
        throw std::out_of_range("preference " + std::string(key.name) + ": fixed slot " +
                                std::to_string(key.slot) + " is beyond the store's " +
                                std::to_string(fixed_slots));
}

void PrefsStore::learn_fixed_slots() const {
    for (std::size_t i = 0; i < fixed_slots; ++i)
        if (!known_[i])
            if (const char* name = fixed_[i].name.load(relaxed))
                bind(i, std::string_view(name, fixed_[i].size.load(relaxed)));
}

// A key's place becomes its fixed slot. A key the slot has not yet held moves there with its
// value and what the writer has taken of it; one the slot holds already (written through it
// first) is newer there than in the slot it had by name. Either way the slot it leaves reads as
// taken from then on, so that the writer never hands over its stale value after the new ones.
void PrefsStore::bind(std::size_t slot, std::string_view name) const {
    std::lock_guard lock(guard_);
    Fixed& fixed = fixed_[slot];
    auto [it, made] = places_.try_emplace(std::string(name));
    Place& place = it->second;
    if (!made) {
        for (std::size_t other = 0; other < fixed_slots; ++other)
            if (place.word == &fixed_[other].word)
                throw std::logic_error("preference " + std::string(name) + " given fixed slot " +
                                       std::to_string(slot) + " and fixed slot " +
                                       std::to_string(other));
        std::uint64_t old = place.word->load(relaxed);
        if (!Word::present(fixed.word.load(relaxed))) {
            fixed.word.store(old, relaxed);
            fixed_taken_[slot] = *place.taken;
        }
        *place.taken = old;
    }
    fixed.name.store(it->first.data(), relaxed);
    fixed.size.store(it->first.size(), relaxed);
    place = {&fixed.word, &fixed_taken_[slot]};
    known_[slot] = true;
}

const PrefsStore::Place* PrefsStore::find(std::string_view key) const {
    learn_fixed_slots();
    auto it = places_.find(key);
    return it == places_.end() ? nullptr : &it->second;
}

// The slots by name first, then the fixed ones: a key's value by name is always older than its
// value in a fixed slot, and is handed over only while no fixed slot carries its name (once one
// does, that one holds the key's newest value, and the writer has it by the end of the look).
void PrefsStore::take(std::vector<Database::Statement>& into) {
    std::lock_guard lock(guard_);
    for (Named& named : named_) {
        std::uint64_t word = named.word.load(std::memory_order_acquire);
        if (word == named.taken) continue;
        named.taken = word;
        if (!has_fixed_slot(*named.key)) hand_over(*named.key, word, into);
    }
    for (std::size_t i = 0; i < fixed_slots; ++i) {
        std::uint64_t word = fixed_[i].word.load(std::memory_order_acquire);
        if (word == fixed_taken_[i]) continue;
        fixed_taken_[i] = word;
        const char* name = fixed_[i].name.load(relaxed);
        assert(name && "a fixed slot written without its name");
        hand_over(std::string_view(name, fixed_[i].size.load(relaxed)), word, into);
    }
}

bool PrefsStore::has_fixed_slot(const std::string& key) const {
    for (const Fixed& fixed : fixed_) {
        const char* name = fixed.name.load(relaxed);
        if (name && std::string_view(name, fixed.size.load(relaxed)) == key) return true;
    }
    return false;
}

// A key written and set back to what was taken before the writer looked needs no write.
void PrefsStore::hand_over(std::string_view key, std::uint64_t word,
                           std::vector<Database::Statement>& into) const {
    if (!Word::present(word)) return;
    into.push_back({upsert_, {std::string(key), static_cast<std::int64_t>(Word::value(word))}});
}

} // namespace eng

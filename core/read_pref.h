#pragma once

#include "core/stored_keys.h"
#include "platform/engine/world.h"
#include "platform/store/prefs_store.h"

namespace dw {

static_assert(stored::all.size() <= eng::PrefsStore::fixed_slots,
              "every stored key needs a fixed slot of the store");

inline eng::PrefsStore::FixedKey fixed(const StoredKey& key) {
    return {key.name, key.slot};
}

// A stored integer, read at the moment it is needed: the key's default while it is absent.
inline int read_pref(const eng::PrefsStore& prefs, const StoredKey& key) {
    return prefs.get_int(fixed(key), key.default_value);
}
inline int read_pref(eng::World& world, const StoredKey& key) {
    return read_pref(world.services().get<eng::PrefsStore>(), key);
}

inline void write_pref(eng::PrefsStore& prefs, const StoredKey& key, int value) {
    prefs.set_int(fixed(key), value);
}
inline void write_pref(eng::World& world, const StoredKey& key, int value) {
    write_pref(world.services().get<eng::PrefsStore>(), key, value);
}

} // namespace dw

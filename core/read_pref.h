#pragma once

#include "platform/engine/world.h"
#include "platform/store/prefs_store.h"

#include <string_view>

namespace dw {

// A stored integer, read at the moment it is needed; the default when there is no store.
inline int read_pref(eng::World& world, std::string_view key, int default_value = 0) {
    auto* prefs = world.services().find<eng::PrefsStore>();
    return prefs ? prefs->get_int(key, default_value) : default_value;
}

// Writes a stored integer; nothing when there is no store.
inline void write_pref(eng::World& world, std::string_view key, int value) {
    if (auto* prefs = world.services().find<eng::PrefsStore>()) prefs->set_int(key, value);
}

} // namespace dw

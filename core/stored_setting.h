#pragma once

#include "platform/engine/world.h"
#include "platform/store/prefs_store.h"

#include <string_view>

namespace dw {

// A stored setting read at the moment it is needed; the default when the key, or the whole
// store, is absent.
inline int stored_setting(eng::World& world, std::string_view key, int default_value) {
    auto* prefs = world.services().find<eng::PrefsStore>();
    return prefs ? prefs->get_int(key, default_value) : default_value;
}

} // namespace dw

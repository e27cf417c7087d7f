#pragma once

#include "core/constants.h"

#include <string_view>

namespace dw {

// What a contact with hurts the character: a crash, a shot's cost, the chaser. The shield stops
// exactly these.
inline bool is_harmful(std::string_view tag) {
    return tag == Constants::danger_tag || tag == Constants::bullet_tag ||
           tag == Constants::enemy_truck_tag;
}

} // namespace dw

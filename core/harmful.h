#pragma once

#include "core/constants.h"

#include <string_view>

namespace dw {

// What a contact with hurts the character: a crash, a shot's cost, the chaser. The shield stops
// exactly these.
inline bool is_harmful(std::string_view tag) {
    return tag == Constants::tag_2 || tag == Constants::tag_8 || tag == Constants::tag_12;
}

} // namespace dw

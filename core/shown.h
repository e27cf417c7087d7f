#pragma once

#include "platform/engine/game_object.h"

namespace dw {

// Shows or hides an object the scene may have left unset.
inline void set_shown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->set_active(shown);
}

} // namespace dw

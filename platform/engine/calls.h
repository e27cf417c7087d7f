#pragma once

#include "platform/engine/ref.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

class GameObject;

// One operation wired by a scene: a method, by name, of a component, by type, on an object.
struct Call {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    std::optional<int> argument;
};

// What a scene wires to a button or a pointer event. `assigned` tells whether the scene gave the
// field at all, which some handlers test before acting.
struct CallList {
    std::vector<Call> calls;
    bool assigned = false;

    void invoke() const;
};

} // namespace eng

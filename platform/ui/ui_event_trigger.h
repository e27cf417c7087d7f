#pragma once

#include "platform/engine/calls.h"
#include "platform/engine/component.h"
#include "platform/engine/type_registry.h"

namespace eng {

// Pointer press and release on its object, wired by the scene to operations by name. The one
// marked `keyboardTap` also answers the tap key (the run's tap surface).
class UiEventTrigger : public Component {
  public:
    CallList onPointerDown;
    CallList onPointerUp;
    bool keyboardTap = false;

    static void describe(TypeBuilder<UiEventTrigger>& t);

    void on_pointer_down() override { onPointerDown.invoke(); }
    void on_pointer_up() override { onPointerUp.invoke(); }
};

} // namespace eng

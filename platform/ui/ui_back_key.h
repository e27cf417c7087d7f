#pragma once

#include "platform/engine/calls.h"
#include "platform/engine/component.h"
#include "platform/engine/type_registry.h"

namespace eng {

// What the back key does on a screen: Escape runs `onBack` of the last switched-on BackKey in
// scene order, so a screen opened over another takes it first.
class UiBackKey : public Component {
  public:
    CallList onBack;

    static void describe(TypeBuilder<UiBackKey>& t);
};

} // namespace eng

/*
 * Registers the trigger's two call lists and its tap key mark by name; the header's overrides run
 * the lists.
 */
#include "platform/ui/ui_event_trigger.h"

#include "platform/engine/type_builder.h"

namespace eng {

void UiEventTrigger::describe(TypeBuilder<UiEventTrigger>& t) {
    t.field("onPointerDown", &UiEventTrigger::onPointerDown)
        .field("onPointerUp", &UiEventTrigger::onPointerUp)
        .field("keyboardTap", &UiEventTrigger::keyboardTap);
}

} // namespace eng

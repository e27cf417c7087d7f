/*
 * Runs wired calls in list order, looking up component and method by name each time; a call whose
 * target, component or method isn't found is skipped silently.
 */
#include "platform/engine/calls.h"

#include "platform/engine/game_object.h"
#include "platform/engine/type_registry.h"

namespace eng {

void CallList::invoke() const {
    for (const Call& call : calls) {
        if (!call.target) continue;
        Component* c = call.target->get_component(call.component);
        if (!c) continue;
        if (const Method* m = c->type().method(call.method)) m->call(*c, call.argument.value_or(0));
    }
}

} // namespace eng

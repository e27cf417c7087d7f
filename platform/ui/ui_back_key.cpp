/*
 * Registers the back key's call list under the name `onBack`.
 */
#include "platform/ui/ui_back_key.h"

#include "platform/engine/type_builder.h"

namespace eng {

void UiBackKey::describe(TypeBuilder<UiBackKey>& t) {
    t.field("onBack", &UiBackKey::onBack);
}

} // namespace eng

/*
 * Binds the field names the type description uses to UiText's members; the component's drawing is
 * not done here.
 */
#include "platform/ui/ui_text.h"

#include "platform/engine/type_builder.h"
#include "platform/ui/text_align_field.h"

namespace eng {

void UiText::describe(TypeBuilder<UiText>& t) {
    t.field("text", &UiText::text)
        .field("fontSize", &UiText::fontSize)
        .field("color", &UiText::color)
        .field("alignment", &UiText::alignment);
}

} // namespace eng

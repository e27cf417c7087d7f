/*
 * Registers the image's picture, tint, aspect flag and corner radius under the names of their
 * members.
 */
#include "platform/ui/ui_image.h"

#include "platform/engine/type_builder.h"

namespace eng {

void UiImage::describe(TypeBuilder<UiImage>& t) {
    t.field("sprite", &UiImage::sprite)
        .field("color", &UiImage::color)
        .field("preserveAspect", &UiImage::preserveAspect)
        .field("cornerRadius", &UiImage::cornerRadius);
}

} // namespace eng

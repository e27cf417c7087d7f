#pragma once

#include "platform/engine/field_codecs.h"
#include "platform/render/ui_draw_list.h"

namespace eng {

// A text alignment is written by its name ("left", "center", "right"), not as the number an
// enum member otherwise reads as; text_align_field.cpp.
template <> struct FieldKind<TextAlign> {
    static Field make(std::string name, MemberAccess<TextAlign> member);
};

} // namespace eng

/*
 * Stores the requested orientation, records it by name, then calls the callback, which therefore
 * already sees the new value in `current()`.
 */
#include "platform/services/orientation.h"

#include "platform/engine/platform_record.h"

namespace eng {

const char* orientation_name(Orientation::Kind kind) {
    return kind == Orientation::Kind::Portrait ? "portrait" : "landscapeLeft";
}

void Orientation::set(Kind kind) {
    current_ = kind;
    record_.add("orientation", {{"orientation", orientation_name(kind)}});
    if (on_change_) on_change_(kind);
}

} // namespace eng

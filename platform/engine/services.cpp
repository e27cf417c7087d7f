#include "platform/engine/services.h"

namespace eng {

size_t Services::index_of(const Slots& slots, const std::type_info& type) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].type == &type) return i;
    // A type's description is one object in this program; one made apart (a library loaded on
    // its own) still names the same type.
    for (size_t i = 0; i < slots.size(); ++i)
        if (*slots[i].type == type) return i;
    return slots.size();
}

void Services::put(Slots& slots, const std::type_info& type, void* service) {
    size_t i = index_of(slots, type);
    if (i == slots.size())
        slots.push_back({&type, service});
    else
        slots[i].service = service;
}

void* Services::in(const Slots& slots, const std::type_info& type) {
    size_t i = index_of(slots, type);
    return i == slots.size() ? nullptr : slots[i].service;
}

} // namespace eng

/*
 * Keeps component types in registration order and finds them by name, scanning, or by exact C++
 * type, through a map.
 */
#include "platform/engine/type_registry.h"

namespace eng {

TypeRegistry::TypeRegistry() = default;
TypeRegistry::~TypeRegistry() = default;

// Points into `fields`: adding a field later may invalidate it.
const Field* ComponentType::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const Method* ComponentType::method(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

ComponentType& TypeRegistry::insert(std::unique_ptr<ComponentType> type) {
    // Checked before anything is stored, so a refused type leaves the registry unchanged.
    if (find(type->name) || by_type_.count(type->type))
        throw std::logic_error("component type registered twice: " + type->name);
    // The heap object stays put when `types_` grows, so this reference and the map's pointer stay
    // valid.
    ComponentType& t = *type;
    by_type_[t.type] = &t;
    types_.push_back(std::move(type));
    return t;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

// A base class does not find its derived types; `is_a` tests that.
const ComponentType* TypeRegistry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

} // namespace eng

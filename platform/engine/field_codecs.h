#pragma once

// How a member of each kind becomes an entry of its type's field table. The JSON of each kind
// (how it is checked in a scene file, read and dumped) lives in json_codecs.h, which only the
// files defining the kinds include: a component's `describe` never compiles the JSON library.

#include "platform/engine/calls.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_registry.h"

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

// Reaches, on a component, the member that a field names.
template <class V> struct MemberAccess {
    std::function<V&(Component&)> get;
    std::function<const V&(const Component&)> read;
};

// The field-table entry of a member of type V. Defined beside the JSON codec of each kind a
// scene may hold (field_codecs.cpp); a member of any other type does not link.
template <class V> struct FieldKind {
    static Field make(std::string name, MemberAccess<V> member);
};

// A reference to a component of one type: the type is kept as a test, so that one entry maker
// serves every component type.
struct ComponentTarget {
    bool (*accepts)(const ComponentType&);
    std::type_index type;
};

Field component_ref_field(std::string name, ComponentTarget target,
                          std::function<const Component*(const Component&)> get,
                          std::function<void(Component&, Component*)> set);
Field component_refs_field(std::string name, ComponentTarget target,
                           std::function<std::vector<const Component*>(const Component&)> get,
                           std::function<void(Component&, const std::vector<Component*>&)> set);

// A member holding a state as an enum: a scene and a dump give it as its number.
Field number_field(std::string name, std::function<int(const Component&)> get,
                   std::function<void(Component&, int)> set);

template <class E>
requires std::is_enum_v<E>
struct FieldKind<E> {
    static Field make(std::string name, MemberAccess<E> member) {
        return number_field(
            std::move(name),
            [read = member.read](const Component& c) { return static_cast<int>(read(c)); },
            [get = member.get](Component& c, int value) { get(c) = static_cast<E>(value); });
    }
};

template <class C> bool accepts_component(const ComponentType& t) {
    return t.is_a<C>();
}

template <class C>
requires std::is_base_of_v<Component, C>
struct FieldKind<Ref<C>> {
    static Field make(std::string name, MemberAccess<Ref<C>> member) {
        return component_ref_field(
            std::move(name), {&accepts_component<C>, std::type_index(typeid(C))},
            [read = member.read](const Component& c) -> const Component* { return read(c).get(); },
            [get = member.get](Component& c, Component* target) {
                // The target was found to be a C when the field was decoded.
                get(c) = static_cast<C*>(target);
            });
    }
};

template <class C>
requires std::is_base_of_v<Component, C>
struct FieldKind<std::vector<Ref<C>>> {
    static Field make(std::string name, MemberAccess<std::vector<Ref<C>>> member) {
        return component_refs_field(
            std::move(name), {&accepts_component<C>, std::type_index(typeid(C))},
            [read = member.read](const Component& c) {
                std::vector<const Component*> out;
                for (const Ref<C>& r : read(c))
                    out.push_back(r.get());
                return out;
            },
            [get = member.get](Component& c, const std::vector<Component*>& targets) {
                std::vector<Ref<C>> refs;
                refs.reserve(targets.size());
                for (Component* t : targets)
                    refs.push_back(static_cast<C*>(t));
                get(c) = std::move(refs);
            });
    }
};

} // namespace eng

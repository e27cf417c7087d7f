#pragma once

// What a component's `describe` and the code that registers types include: the field table
// builder and the codecs that check, fill and dump each kind of field.

#include "platform/engine/component.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/type_registry.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace eng {

template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class V> TypeBuilder& field(std::string name, V T::*member) {
        type_.fields.push_back(FieldKind<V>::make(
            std::move(name), {[member](Component& c) -> V& { return static_cast<T&>(c).*member; },
                              [member](const Component& c) -> const V& {
                                  return static_cast<const T&>(c).*member;
                              }}));
        return *this;
    }
    // Marks the field added last as required: a scene that leaves it empty is refused at load.
    // References are required from the start.
    TypeBuilder& required() {
        type_.fields.back().required = true;
        return *this;
    }
    // Lets a scene leave the reference added last empty, saying why the component works
    // without it (found at start, wired only in some scenes, ...).
    TypeBuilder& optional(std::string because) {
        if (because.empty())
            throw std::logic_error(type_.name + "." + type_.fields.back().name +
                                   ": an optional reference says why it may be empty");
        type_.fields.back().required = false;
        type_.fields.back().optional_because = std::move(because);
        return *this;
    }
    TypeBuilder& rule(std::string field, decltype(FieldRule::check) check) {
        type_.rules.push_back({std::move(field), std::move(check)});
        return *this;
    }
    TypeBuilder& method(std::string name, void (T::*fn)()) {
        type_.methods.push_back({name, 0, [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    TypeBuilder& method(std::string name, void (T::*fn)(int)) {
        type_.methods.push_back(
            {name, 1, [fn](Component& c, int a) { (static_cast<T&>(c).*fn)(a); }});
        return *this;
    }

  private:
    ComponentType& type_;
};

template <class T> TypeBuilder<T> TypeRegistry::add(std::string name) {
    auto type = std::make_unique<ComponentType>();
    type->name = std::move(name);
    type->type = std::type_index(typeid(T));
    type->make = [] { return std::make_unique<T>(); };
    type->prototype = std::make_shared<T>();
    type->hears_contacts =
        !std::is_same_v<decltype(&T::on_trigger_enter), void (Component::*)(Collider&)>;
    type->updates = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    type->late_updates = !std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
    type->fixed_updates = !std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>;
    TypeBuilder<T> builder(insert(std::move(type)));
    // Every type lists its fields, even none, so that loading, dumping and messages agree.
    static_assert(
        requires { T::describe(builder); },
        "a component type needs `static void describe(TypeBuilder<T>&)`, its field table");
    T::describe(builder);
    return builder;
}

} // namespace eng

#pragma once

#include "platform/engine/indexed_map.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

class Component;
class GameObject;
struct Sprite;
struct SoundClip;
struct SceneData;
class TypeRegistry;

// Members keep the order they were written in; see IndexedMap.
using Json = nlohmann::basic_json<IndexedMap>;

// What a field may refer to while a scene file is being checked, before any object exists.
class ValidationContext {
  public:
    virtual ~ValidationContext() = default;
    virtual bool has_object(std::string_view path) const = 0;
    // The component types on the object at `path`, or empty when there is none.
    virtual std::vector<std::string> component_types(std::string_view path) const = 0;
    virtual bool has_template(std::string_view name) const = 0;
    virtual const SceneData* find_template(std::string_view name) const = 0;
    virtual bool has_sprite(std::string_view name) const = 0;
    virtual bool has_sound(std::string_view name) const = 0;
    virtual const TypeRegistry& types() const = 0;
};

// What a field refers to while its component is being filled.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    virtual GameObject* object(std::string_view path) const = 0;
    virtual const SceneData* find_template(std::string_view name) const = 0;
    virtual const Sprite* sprite(std::string_view name) const = 0;
    virtual const SoundClip* sound(std::string_view name) const = 0;
};

// One entry of a component type's field table: how it is checked, filled and dumped.
struct Field {
    std::string name;
    std::function<std::optional<std::string>(const Json&, const ValidationContext&)> check;
    std::function<void(Component&, const Json&, const FieldContext&)> read;
    std::function<Json(const Component&)> write;
    bool names_templates = false; // holds template names, so a copy may make copies of them
    bool required = false; // a reference the component cannot work without: never absent or null
};

// A rule over the fields of one component together, checked with its scene file: why the
// component's `fields` are refused, or nothing. The message names `field`.
struct FieldRule {
    std::string field;
    std::function<std::optional<std::string>(const Json& fields, const ValidationContext&)> check;
};

// An operation that a scene may wire by name, or that a timed call names.
struct Method {
    std::string name;
    int arity = 0; // 0: no argument; 1: one integer
    std::function<void(Component&, int)> call;
};

struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> make;
    std::vector<Field> fields;
    std::vector<Method> methods;
    std::vector<FieldRule> rules;
    std::unique_ptr<Component> prototype; // a detached instance, used to test "is a"

    const Field* field(std::string_view n) const;
    const Method* method(std::string_view n) const;
    template <class T> bool is_a() const;
};

template <class T> class TypeBuilder;

// Every component type, registered once with its name, field table and method table.
class TypeRegistry {
  public:
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    template <class T> TypeBuilder<T> add(std::string name);

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    template <class T> const ComponentType& of() const {
        const ComponentType* t = find(std::type_index(typeid(T)));
        if (!t)
            throw std::logic_error(std::string("component type not registered: ") +
                                   typeid(T).name());
        return *t;
    }
    const std::vector<std::unique_ptr<ComponentType>>& all() const { return types_; }

  private:
    ComponentType& insert(std::unique_ptr<ComponentType> type);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::map<std::type_index, ComponentType*> by_type_;
};

} // namespace eng

#include "platform/engine/field_codecs.h"

namespace eng {

template <class T> bool ComponentType::is_a() const {
    return dynamic_cast<const T*>(prototype.get()) != nullptr;
}

template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class V> TypeBuilder& field(std::string name, V T::*member) {
        type_.fields.push_back(Field{
            name,
            [](const Json& j, const ValidationContext& ctx) { return Codec<V>::check(j, ctx); },
            [member](Component& c, const Json& j, const FieldContext& ctx) {
                static_cast<T&>(c).*member = Codec<V>::read(j, ctx);
            },
            [member](const Component& c) {
                return Codec<V>::write(static_cast<const T&>(c).*member);
            },
            std::is_same_v<V, const SceneData*> || std::is_same_v<V, std::vector<const SceneData*>>,
        });
        return *this;
    }
    // Marks the field added last as required: a scene that leaves it empty is refused at load.
    TypeBuilder& required() {
        type_.fields.back().required = true;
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
    type->prototype = std::make_unique<T>();
    TypeBuilder<T> builder(insert(std::move(type)));
    if constexpr (requires { T::describe(builder); }) T::describe(builder);
    return builder;
}

} // namespace eng

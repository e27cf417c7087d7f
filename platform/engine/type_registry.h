#pragma once

#include "platform/engine/json_fwd.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

class Component;
class GameObject;
struct ComponentType;
struct Sprite;
struct SoundClip;
struct SceneData;
class TypeRegistry;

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

// The objects of one copy of a scene or template, in the order of its file: what the
// references of a decoded field are resolved against.
using Batch = std::span<GameObject* const>;

// What a field refers to while its value is decoded from a scene file, once for every copy to
// come: an object of the same file by its place in the file, a component on one of them by its
// place on that object, and the shared things by name.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    // The place of the first object with this path, or -1 when there is none.
    virtual int object(std::string_view path) const = 0;
    // The place, on the object at `object`, of its first component of a type `accepts`, or -1.
    virtual int component(int object, bool (*accepts)(const ComponentType&)) const = 0;
    virtual const SceneData* find_template(std::string_view name) const = 0;
    virtual const Sprite* sprite(std::string_view name) const = 0;
    virtual const SoundClip* sound(std::string_view name) const = 0;
};

// A field's value decoded from its scene file: sets it on the component of each copy, with the
// references pointed at that copy's objects.
using FieldSetter = std::function<void(Component&, Batch)>;

// One entry of a component type's field table: how it is checked, decoded and dumped.
struct Field {
    std::string name;
    std::function<std::optional<std::string>(const Json&, const ValidationContext&)> check;
    std::function<FieldSetter(const Json&, const FieldContext&)> decode;
    std::function<Json(const Component&)> write;
    bool names_templates = false; // holds template names, so a copy may make copies of them
    // Never absent or null in a scene: every reference is, unless its table says why it may be
    // left empty (`optional_because`).
    bool required = false;
    std::string optional_because;
    bool is_list = false; // holds a list: required then means no empty item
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
    std::shared_ptr<Component> prototype; // a detached instance, used to test "is a"
    bool hears_contacts = false;          // has its own on_trigger_enter
    // Has its own per-frame call: only such components are visited by that pass. True unless
    // registration finds the type without one.
    bool updates = true;
    bool late_updates = true;
    bool fixed_updates = true;

    const Field* field(std::string_view n) const;
    const Method* method(std::string_view n) const;
    template <class T> bool is_a() const;
};

// How a component type's `describe` lists its fields and operations; type_builder.h.
template <class T> class TypeBuilder;

// Every component type, registered once with its name, field table and method table.
class TypeRegistry {
  public:
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Defined in type_builder.h, which the files that register types include.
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

namespace eng {

template <class T> bool ComponentType::is_a() const {
    return dynamic_cast<const T*>(prototype.get()) != nullptr;
}

} // namespace eng

#pragma once

#include "platform/engine/type_registry.h"

#include <functional>
#include <string_view>
#include <vector>

namespace eng {

class Assets;
struct SceneData;

// Finds a template by name, or nothing.
using TemplateFinder = std::function<const SceneData*(std::string_view name)>;

// One component of a blueprint's object: its type, whether it starts switched on, and its
// fields' values, in the order its file lists them.
struct ComponentBlueprint {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldSetter> fields;
};

// One object of a blueprint; the name, tag, flags and transform are read from its ObjectData.
struct ObjectBlueprint {
    int parent = -1; // the place of its parent in the file; -1: the parent the copy is made under
    size_t children = 0; // how many objects of the file sit directly under it
    std::vector<ComponentBlueprint> components;
};

// A scene or template decoded once, so that making it, again and again, reads no JSON and looks
// nothing up by name: component types found, field values converted, and references kept as
// places in the file, pointed at each copy's own objects. Its objects stand in the file's order.
struct Blueprint {
    std::vector<ObjectBlueprint> objects;
};

// Throws SceneError on a component type or a field that is not registered.
Blueprint make_blueprint(const SceneData& data, const TypeRegistry& types,
                         const TemplateFinder& find_template, const Assets& assets);

} // namespace eng

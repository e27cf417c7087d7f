#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace test {

// Lookups in a state dump, for the scenario tests.

// The object at this path, or none.
inline const nlohmann::json* find_object(const nlohmann::json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// The object at this path; throws when the dump has none.
inline const nlohmann::json& object(const nlohmann::json& dump, const std::string& path) {
    if (const nlohmann::json* o = find_object(dump, path)) return *o;
    throw std::runtime_error("no object " + path + " in the dump");
}

// The first object of this name; throws when the dump has none.
inline const nlohmann::json& object_named(const nlohmann::json& dump, const std::string& name) {
    for (auto& o : dump["objects"])
        if (o["name"] == name) return o;
    throw std::runtime_error("no object named " + name + " in the dump");
}

// The field table of the object's component of this type.
inline const nlohmann::json& component(const nlohmann::json& dump, const std::string& path,
                                       const std::string& type) {
    return object(dump, path)["components"][type];
}

inline int count_named(const nlohmann::json& dump, const std::string& name) {
    int n = 0;
    for (auto& o : dump["objects"])
        n += o["name"] == name;
    return n;
}

} // namespace test

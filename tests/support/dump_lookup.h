#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace test {

// The object of a state dump at this path, or none.
inline const nlohmann::json* find_object(const nlohmann::json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

} // namespace test

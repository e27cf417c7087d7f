#pragma once

// A scene or template file as it was read: its objects and their components' fields, still as
// JSON. The library (scene_data.h) reads and checks them; a blueprint (blueprint.h) decodes them.

#include "platform/engine/json.h"
#include "platform/engine/math.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Blueprint;

struct ComponentData {
    std::string type;
    Json fields = Json::object();
    bool enabled = true; // a component may wait switched off (an animator, say)
};

// One scene object as a scene or template file describes it. `parent` is the path of an object
// listed earlier in the same file; `path` is worked out when the file is read.
struct ObjectData {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    std::string parent;
    Vec3 position;
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    std::vector<ComponentData> components;
    std::string path;
};

// A scene, or a template (its first object is the root of every copy).
struct SceneData {
    std::string name;
    std::string file;
    std::vector<ObjectData> objects;
    // Decoded once its library has checked it; empty until then (it is then decoded for each
    // copy).
    std::shared_ptr<const Blueprint> blueprint;

    const ObjectData* find(std::string_view path) const;
};
using Template = SceneData;

// A fault in a scene or template file; the message names the file, the object and the field.
class SceneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace eng

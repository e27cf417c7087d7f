#pragma once

#include "platform/engine/math.h"
#include "platform/engine/type_registry.h"

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class Assets;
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

// Every scene (by index, from scenes/scenes.json) and every template (by name, from
// scenes/templates/NAME.json), read and checked before any of them is played.
class SceneLibrary {
  public:
    // Reads the scene list and all the files it names, and every template; then checks them all.
    void load(const std::filesystem::path& scenes_dir, const TypeRegistry& types,
              const Assets& assets);

    // For tests and tools: a scene or template from JSON text; `file` names it in messages.
    void add_scene(std::string_view file, const Json& doc);
    void add_template(std::string_view name, std::string_view file, const Json& doc);
    // Checks every scene and template, throwing SceneError on the first fault; then decodes
    // each into its blueprint, ready to be made.
    void validate(const TypeRegistry& types, const Assets& assets);

    const SceneData* scene(int index) const;
    int scene_count() const { return static_cast<int>(scenes_.size()); }
    const Template* find_template(std::string_view name) const;

  private:
    void add_parsed_template(std::string_view name, SceneData data);
    void refuse_template_cycles(const TypeRegistry& types) const;
    // A blueprint holds the templates it names; any file added may replace one of them.
    void forget_blueprints();

    std::vector<std::unique_ptr<SceneData>> scenes_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

// Reads the JSON of one scene or template file into its objects; throws SceneError.
SceneData parse_scene(std::string_view file, const Json& doc);
Json read_json_file(const std::filesystem::path& file);

} // namespace eng

#pragma once

#include "platform/engine/json.h"
#include "platform/engine/scene_objects.h"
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

// Decodes a file against the library's templates; see blueprint.h.
Blueprint make_blueprint(const SceneData& data, const TypeRegistry& types,
                         const SceneLibrary& scenes, const Assets& assets);

// Reads the JSON of one scene or template file into its objects; throws SceneError.
SceneData parse_scene(std::string_view file, const Json& doc);
Json read_json_file(const std::filesystem::path& file);

} // namespace eng

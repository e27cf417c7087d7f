/*
 * Turns scene and template JSON into checked SceneData, then into blueprints. SceneLibrary::load
 * reads the scene list, parses the files side by side and takes the results in listed order;
 * add_scene and add_template feed the same parser from JSON already at hand. Parsing judges one
 * file on its own, while validate needs the whole library, because fields may name templates from
 * other files. Faults found here are thrown as SceneError with the file's name in the message.
 * Adding a file drops the blueprints, so validate must run again before they are used.
 */
#include "platform/engine/scene_data.h"

#include "platform/engine/assets.h"
#include "platform/engine/blueprint.h"
#include "platform/engine/json_codecs.h"
#include "platform/engine/json_text.h"
#include "platform/engine/side_by_side.h"
#include "platform/engine/type_builder.h"

#include <exception>
#include <fstream>
#include <set>
#include <sstream>

namespace eng {

namespace {

// The object is given by name or path, or as "#" and its place in the file while its name is not
// yet known.
std::string where(std::string_view file, const std::string& object) {
    return std::string(file) + ": object '" + object + "'";
}

Vec3 read_vec(const Json& j, std::string_view file, const std::string& object, const char* key) {
    // The upper bound is checked here, so [1, 2, 3, 4] is refused whatever the codec makes of it.
    if (auto v = codec::read_vector(j, 2); v && j.size() <= 3) return *v;
    throw SceneError(where(file, object) + ", field '" + key +
                     "': expected [x, y] or [x, y, z] of finite numbers, got " +
                     codec::describe(j));
}

ObjectData parse_object(std::string_view file, const Json& j, size_t index,
                        const std::map<std::string, size_t>& paths_so_far) {
    // Places count from zero: the third object of a file is "#2" until its name has been read.
    std::string label = "#" + std::to_string(index);
    if (!j.is_object())
        throw SceneError(std::string(file) + ": object " + label + " is not a JSON object");
    ObjectData o;
    // The name is read ahead of the other fields because their messages use it, in whatever order
    // the keys come.
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        throw SceneError(where(file, label) + ", field 'name': expected a non-empty string");
    o.name = j["name"].get<std::string>();
    // The slash separates the steps of a path, so an object named "a/b" could not be told from b
    // under a.
    if (o.name.find('/') != std::string::npos)
        throw SceneError(where(file, o.name) + ", field 'name': a name may not contain '/'");
    for (auto& item : j.items()) {
        // Named, not bound: a lambda may not capture a structured binding on every compiler.
        const std::string& key = item.key();
        const Json& value = item.value();
        if (key == "name") continue;
        // Named again: lambdas capture structured bindings only from clang 16 on.
        auto fail = [&, &key = key, &value = value](const std::string& what) {
            // This throws every time, so the code after a call to fail can rely on the value
            // having the type just checked.
            throw SceneError(where(file, o.name) + ", field '" + key + "': expected " + what +
                             ", got " + codec::describe(value));
        };
        if (key == "tag") {
            if (!value.is_string()) fail("a string");
            o.tag = value.get<std::string>();
        } else if (key == "active") {
            if (!value.is_boolean()) fail("true or false");
            o.active = value.get<bool>();
        } else if (key == "parent") {
            // Null means the same as leaving the field out: the object has no parent.
            if (!value.is_string() && !value.is_null()) fail("the path of an earlier object");
            if (value.is_string()) {
                o.parent = value.get<std::string>();
                // Only objects already parsed count, so a parent stands before its children in the
                // file and no object can end up beneath itself.
                if (!paths_so_far.count(o.parent))
                    throw SceneError(where(file, o.name) +
                                     ", field 'parent': no earlier object has the path '" +
                                     o.parent + "'");
            }
        } else if (key == "position") {
            o.position = read_vec(value, file, o.name, "position");
        } else if (key == "rotation") {
            if (!codec::is_finite_float(value)) fail("a finite number of degrees");
            o.rotation = value.get<float>();
        } else if (key == "scale") {
            o.scale = read_vec(value, file, o.name, "scale");
            // Two numbers leave z unstated, and a factor of 0 would flatten the object: [2, 3]
            // becomes (2, 3, 1).
            if (value.size() == 2) o.scale.z = 1;
        } else if (key == "components") {
            if (!value.is_array()) fail("an array of components");
            for (auto& c : value) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    throw SceneError(where(file, o.name) +
                                     ", field 'components': each component needs a \"type\"");
                // The fields start as an empty object, so a component written without "fields"
                // still goes through the checks for required fields and rules.
                ComponentData cd{c["type"].get<std::string>(), Json::object()};
                for (auto& [ckey, cvalue] : c.items()) {
                    if (ckey == "type") continue;
                    // An "enabled" that is not true or false is not taken here and ends in the
                    // throw below.
                    if (ckey == "enabled" && cvalue.is_boolean()) {
                        cd.enabled = cvalue.get<bool>();
                        continue;
                    }
                    if (ckey != "fields" || !cvalue.is_object())
                        throw SceneError(
                            where(file, o.name) + ", component '" + cd.type + "': unknown key '" +
                            ckey + "' (a component has \"type\", \"fields\" and \"enabled\")");
                    cd.fields = cvalue;
                }
                o.components.push_back(std::move(cd));
            }
        } else {
            throw SceneError(where(file, o.name) + ": unknown field '" + key + "'");
        }
    }
    // The parent's path is already complete, so one step is enough: "Title" under "Canvas/Panel"
    // becomes "Canvas/Panel/Title", and an object without a parent has its bare name as path.
    o.path = o.parent.empty() ? o.name : o.parent + "/" + o.name;
    return o;
}

// The references of one file resolve within it.
class FileValidation : public ValidationContext {
  public:
    // Holds references only, so it must not outlive what it is given; validate_file makes one for
    // each file and drops it on return.
    FileValidation(const SceneData& data, const SceneLibrary& lib, const TypeRegistry& types,
                   const Assets& assets)
        : data_(data), lib_(lib), types_(types), assets_(assets) {}
    bool has_object(std::string_view path) const override { return data_.find(path) != nullptr; }
    // An unknown path gives an empty list, the same as an object without components; has_object
    // tells the two apart.
    std::vector<std::string> component_types(std::string_view path) const override {
        std::vector<std::string> out;
        if (const ObjectData* o = data_.find(path))
            for (auto& c : o->components)
                out.push_back(c.type);
        return out;
    }
    bool has_template(std::string_view name) const override {
        return lib_.find_template(name) != nullptr;
    }
    const SceneData* find_template(std::string_view name) const override {
        return lib_.find_template(name);
    }
    bool has_sprite(std::string_view name) const override {
        return assets_.sprite(name) != nullptr;
    }
    bool has_sound(std::string_view name) const override { return assets_.sound(name) != nullptr; }
    const TypeRegistry& types() const override { return types_; }

  private:
    const SceneData& data_;
    const SceneLibrary& lib_;
    const TypeRegistry& types_;
    const Assets& assets_;
};

// Why a required field is left empty: absent or null; for a list, an empty item (the list itself
// may be left out, an empty list).
std::optional<std::string> empty_link(const Json& fields, const Field& field) {
    const char* why = "required, the component cannot work without it";
    auto value = fields.find(field.name);
    if (field.is_list) {
        // A list that is absent, or not an array, is no empty link. For ["a", null] the loop below
        // reports "item 1", counting from zero.
        if (value == fields.end() || !value->is_array()) return std::nullopt;
        for (size_t i = 0; i < value->size(); ++i)
            if ((*value)[i].is_null()) return "item " + std::to_string(i) + ": " + why;
        return std::nullopt;
    }
    if (value == fields.end() || value->is_null()) return why;
    return std::nullopt;
}

void validate_file(const SceneData& data, const SceneLibrary& lib, const TypeRegistry& types,
                   const Assets& assets) {
    FileValidation ctx(data, lib, types, assets);
    for (const ObjectData& o : data.objects) {
        for (const ComponentData& c : o.components) {
            const ComponentType* type = types.find(c.type);
            std::string at = data.file + ": object '" + o.path + "', component '" + c.type + "'";
            if (!type) throw SceneError(at + ": unknown component type");
            // Each written field is checked by itself first, then the required ones, then the
            // rules, so a rule sees only fields that are known and have passed their own check.
            for (auto& [name, value] : c.fields.items()) {
                const Field* field = type->field(name);
                if (!field) throw SceneError(at + ", field '" + name + "': unknown field");
                if (auto err = field->check(value, ctx))
                    throw SceneError(at + ", field '" + name + "': " + *err);
            }
            // Goes through the fields of the type, not those of the file, because the loop above
            // never meets a field that was left out.
            for (const Field& field : type->fields)
                if (field.required)
                    if (auto err = empty_link(c.fields, field))
                        throw SceneError(at + ", field '" + field.name + "': " + *err);
            // A rule gets all the fields of the component at once, so it can compare one with
            // another; rule.field only says which one the message names.
            for (const FieldRule& rule : type->rules)
                if (auto err = rule.check(c.fields, ctx))
                    throw SceneError(at + ", field '" + rule.field + "': " + *err);
        }
    }
}

// The templates that copying `t` may copy in turn: those named by its components' fields.
std::vector<std::pair<std::string, std::string>> named_templates(const Template& t,
                                                                 const TypeRegistry& types) {
    std::vector<std::pair<std::string, std::string>> out; // (where, template name)
    for (const ObjectData& o : t.objects)
        for (const ComponentData& c : o.components) {
            const ComponentType* type = types.find(c.type);
            for (auto& [name, value] : c.fields.items()) {
                // An unknown type or field is passed over here; validate runs validate_file first,
                // and that is where it is reported.
                const Field* field = type ? type->field(name) : nullptr;
                if (!field || !field->names_templates) continue;
                std::string at = t.file + ": object '" + o.path + "', component '" + c.type +
                                 "', field '" + name + "'";
                // A field names one template or a list of them; a null, alone or in a list, leads
                // nowhere and adds nothing.
                if (value.is_string()) out.emplace_back(at, value.get<std::string>());
                if (value.is_array())
                    for (auto& item : value)
                        if (item.is_string()) out.emplace_back(at, item.get<std::string>());
            }
        }
    return out;
}

} // namespace

// A template that leads back to itself through the templates it names would make copies
// without end. Each template is walked once (depth first, colouring the ones on the path).
void SceneLibrary::refuse_template_cycles(const TypeRegistry& types) const {
    enum class Mark { unseen, on_path, done };
    // The keys are views of names owned by templates_, which does not change during the walk.
    // Looking up a new name makes its entry with value 0, which is unseen.
    std::map<std::string_view, Mark> marks;
    // One template on the current path, the templates it names, and the place of the next one to
    // follow. The path is a vector of these rather than recursion, so a long chain of templates
    // does not use up the call stack.
    struct Step {
        const Template* t;
        std::vector<std::pair<std::string, std::string>> next;
        size_t i = 0;
    };
    for (auto& [start, first] : templates_) {
        if (marks[start] != Mark::unseen) continue;
        std::vector<Step> path{{first.get(), named_templates(*first, types)}};
        marks[start] = Mark::on_path;
        while (!path.empty()) {
            Step& top = path.back();
            // Everything this template leads to has been walked without coming back to the path,
            // so it is marked done and need not be entered again.
            if (top.i == top.next.size()) {
                marks[top.t->name] = Mark::done;
                path.pop_back();
                continue;
            }
            // The place moves on before the walk goes deeper, so this step continues with its next
            // name when it is on top again. The reference top must not be used after the push_back
            // below, which may move the steps.
            auto& [at, name] = top.next[top.i++];
            const Template* t = find_template(name);
            if (!t) continue;
            Mark& m = marks[t->name];
            // If A names B and B names A, the path is A, B when A turns up again still marked
            // on_path, and that is the cycle. A template that names itself is caught on its first
            // step.
            if (m == Mark::on_path)
                throw SceneError(at + ": template '" + name +
                                 "' leads back to itself, so its copies would never stop making "
                                 "copies");
            // Reaching a template twice is no cycle in itself: if A names B and C and both name D,
            // D is done by the time the second of them gets to it.
            if (m == Mark::done) continue;
            m = Mark::on_path;
            path.push_back({t, named_templates(*t, types)});
        }
    }
}

const ObjectData* SceneData::find(std::string_view path) const {
    // A linear search in file order, so if two objects have the same path the first one is found.
    // The pointer is good only while the objects vector is left alone.
    for (auto& o : objects)
        if (o.path == path) return &o;
    return nullptr;
}

SceneData parse_scene(std::string_view file, const Json& doc) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw SceneError(std::string(file) + ": expected a JSON object with an \"objects\" array");
    // Unknown keys are refused rather than ignored, so a misspelt one is reported instead of
    // silently having no effect.
    for (auto& [key, value] : doc.items())
        if (key != "objects" && key != "name")
            throw SceneError(std::string(file) + ": unknown top-level field '" + key + "'");
    SceneData data;
    data.file = file;
    // Without a "name" the scene is called after its file: "levels/intro.json" gives "intro".
    data.name = doc.value("name", std::filesystem::path(file).stem().string());
    std::map<std::string, size_t> paths;
    for (size_t i = 0; i < doc["objects"].size(); ++i) {
        ObjectData o = parse_object(file, doc["objects"][i], i, paths);
        // Added only after the object is parsed, so it cannot name itself as its parent. The keys
        // alone are used, to look parents up.
        paths.emplace(o.path, i);
        data.objects.push_back(std::move(o));
    }
    return data;
}

Json read_json_file(const std::filesystem::path& file) {
    // Binary mode hands the parser the file's bytes as they are, without translating line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    std::string fault;
    // The parser reports through fault instead of throwing; an empty fault means the document was
    // read, and otherwise the message gets the file's name here.
    Json doc = parse_json_text<Json>(text.str(), fault);
    if (!fault.empty()) throw SceneError(file.string() + ": malformed JSON: " + fault);
    return doc;
}

void SceneLibrary::add_scene(std::string_view file, const Json& doc) {
    // Dropped before parsing, so the blueprints are gone even when the new file turns out faulty.
    forget_blueprints();
    scenes_.push_back(std::make_unique<SceneData>(parse_scene(file, doc)));
}

void SceneLibrary::add_template(std::string_view name, std::string_view file, const Json& doc) {
    add_parsed_template(name, parse_scene(file, doc));
}

void SceneLibrary::add_parsed_template(std::string_view name, SceneData data) {
    forget_blueprints();
    auto t = std::make_unique<Template>(std::move(data));
    // The same name is the key in templates_. The cycle check marks templates by key at the start
    // of a walk and by this name later on, so the two must agree.
    t->name = name;
    const std::string& file = t->file;
    if (t->objects.empty()) throw SceneError(file + ": a template needs at least one object");
    // Having some parent is enough to prove the rule. A parent must be an earlier object, so the
    // second object can only sit under the first, the third under one of those two, and so on
    // down.
    for (size_t i = 1; i < t->objects.size(); ++i)
        if (t->objects[i].parent.empty())
            throw SceneError(file + ": object '" + t->objects[i].name +
                             "': every object after the first must sit under the first");
    // A template already held under this name is replaced and destroyed, so pointers that
    // find_template gave for it are no longer good.
    templates_[std::string(name)] = std::move(t);
}

namespace {

// A scene or template file to read: where it is, and how messages name it.
struct SceneFile {
    std::filesystem::path path;
    std::string label;
    std::string template_name; // empty for a scene
};

// Each file read and parsed on its own (side by side), then taken in the listed order, so the
// first fault reported is the one a reading in turn would have met first.
struct ParsedFile {
    SceneData data;
    std::exception_ptr fault;
};

std::vector<ParsedFile> parse_files(const std::vector<SceneFile>& files) {
    // Sized in full beforehand, so each job writes to a slot of its own and the vector never grows
    // while jobs run.
    std::vector<ParsedFile> parsed(files.size());
    std::vector<size_t> sizes;
    for (const SceneFile& f : files) {
        std::error_code unknown; // a file that cannot be read says so when it is read
        uintmax_t bytes = std::filesystem::file_size(f.path, unknown);
        sizes.push_back(unknown ? 0 : static_cast<size_t>(bytes));
    }
    // The sizes only decide which file is started first; a file of unknown size counts as 0.
    // Results go back to the slot of the file's place in the list, so this order does not show in
    // what is returned.
    std::vector<size_t> order = largest_first(sizes);
    run_side_by_side(files.size(), [&](size_t job) {
        size_t i = order[job];
        // Each fault is kept with its file, so one bad file does not stop the others and load can
        // choose which fault to report.
        try {
            parsed[i].data = parse_scene(files[i].label, read_json_file(files[i].path));
        } catch (...) {
            parsed[i].fault = std::current_exception();
        }
    });
    return parsed;
}

} // namespace

void SceneLibrary::load(const std::filesystem::path& scenes_dir, const TypeRegistry& types,
                        const Assets& assets) {
    std::filesystem::path list_file = scenes_dir / "scenes.json";
    Json list = read_json_file(list_file);
    if (!list.is_array())
        throw SceneError(list_file.string() + ": expected an array of scene file names");
    std::vector<SceneFile> files;
    std::filesystem::path templates_dir = scenes_dir / "templates";
    // A scenes folder without templates is allowed. Templates are listed ahead of the scenes, so
    // when both have faulty files a template's fault is the one thrown.
    if (std::filesystem::is_directory(templates_dir)) {
        std::set<std::filesystem::path> found; // sorted, so loading order never depends on the disk
        for (auto& e : std::filesystem::directory_iterator(templates_dir))
            if (e.path().extension() == ".json") found.insert(e.path());
        // A file door.json in that folder is called "templates/door.json" in messages and becomes
        // the template "door".
        for (auto& f : found)
            files.push_back({f, "templates/" + f.filename().string(), f.stem().string()});
    }
    for (auto& entry : list) {
        if (!entry.is_string())
            throw SceneError(list_file.string() + ": expected scene file names, got " +
                             codec::describe(entry));
        std::string name = entry.get<std::string>();
        files.push_back({scenes_dir / name, name, ""});
    }
    std::vector<ParsedFile> parsed = parse_files(files);
    for (size_t i = 0; i < files.size(); ++i) {
        if (parsed[i].fault) std::rethrow_exception(parsed[i].fault);
        // Templates go through add_parsed_template for its checks on their shape. Scenes are
        // appended in the order of scenes.json, which is what gives each its index: in a new
        // library the first entry is scene 0.
        if (files[i].template_name.empty())
            scenes_.push_back(std::make_unique<SceneData>(std::move(parsed[i].data)));
        else
            add_parsed_template(files[i].template_name, std::move(parsed[i].data));
    }
    validate(types, assets);
}

void SceneLibrary::validate(const TypeRegistry& types, const Assets& assets) {
    for (auto& s : scenes_)
        validate_file(*s, *this, types, assets);
    for (auto& [name, t] : templates_)
        validate_file(*t, *this, types, assets);
    // Comes after the field checks, so an unknown component type is reported as such, and before
    // decoding, so no blueprint is made from templates that copy each other without end.
    refuse_template_cycles(types);
    // Decoding waits until every file has passed, since a scene's blueprint draws on templates
    // from other files. Being shared, a blueprint lives on for whoever still holds it after
    // forget_blueprints.
    for (auto& s : scenes_)
        s->blueprint = std::make_shared<const Blueprint>(make_blueprint(*s, types, *this, assets));
    for (auto& [name, t] : templates_)
        t->blueprint = std::make_shared<const Blueprint>(make_blueprint(*t, types, *this, assets));
}

Blueprint make_blueprint(const SceneData& data, const TypeRegistry& types,
                         const SceneLibrary& scenes, const Assets& assets) {
    // Hands over to the overload that takes a lookup function, with the library as the source of
    // templates. The lambda refers to the library and does not copy it.
    return make_blueprint(
        data, types, [&scenes](std::string_view name) { return scenes.find_template(name); },
        assets);
}

void SceneLibrary::forget_blueprints() {
    // Drops all of them rather than only those that name the changed template, as nothing here
    // records which blueprint uses which template.
    for (auto& s : scenes_)
        s->blueprint.reset();
    for (auto& [name, t] : templates_)
        t->blueprint.reset();
}

const SceneData* SceneLibrary::scene(int index) const {
    // An index outside the list gives null instead of reading past the vector, so callers must
    // check the result.
    if (index < 0 || index >= scene_count()) return nullptr;
    return scenes_[static_cast<size_t>(index)].get();
}

const Template* SceneLibrary::find_template(std::string_view name) const {
    // The map's std::less<> compares a string_view with the keys directly, so no string is made
    // for a lookup. An unknown name gives null, which the cycle check and has_template rely on.
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

} // namespace eng

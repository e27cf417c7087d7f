/*
 * Decodes a scene or template file into a Blueprint that can be copied many times without going
 * back to the JSON. make_blueprint walks the objects in file order, finds the type of each
 * component and has each field decode its value into a setter. FileFields answers the lookups made
 * during decoding, turning paths into places in the file, so that a setter can later be pointed at
 * the objects of whichever copy is being made.
 */
#include "platform/engine/blueprint.h"

#include "platform/engine/assets.h"
#include "platform/engine/scene_objects.h"

#include <map>
#include <string>

namespace eng {

namespace {

// The references of one file resolve within it: objects by their place in the file.
class FileFields : public FieldContext {
  public:
    // Keeps references to its arguments, the template finder included, so it must not outlive
    // them; make_blueprint uses it as a local for one file.
    FileFields(const SceneData& data, const TypeRegistry& types,
               const TemplateFinder& find_template, const Assets& assets)
        : data_(data), types_(types), find_template_(find_template), assets_(assets) {
        // With try_emplace the first object keeps a path that occurs twice, and later ones cannot
        // be reached by it.
        for (size_t i = 0; i < data.objects.size(); ++i)
            places_.try_emplace(data.objects[i].path, static_cast<int>(i));
    }
    int object(std::string_view path) const override {
        auto it = places_.find(path);
        return it == places_.end() ? -1 : it->second;
    }
    // The object must be a valid place, as -1 is not caught here; decode_component tests for it
    // first. The result is the place of the first accepted component in the file's own list, and
    // unregistered types are passed over without shifting the count.
    int component(int object, bool (*accepts)(const ComponentType&)) const override {
        const auto& components = data_.objects[static_cast<size_t>(object)].components;
        for (size_t k = 0; k < components.size(); ++k)
            if (const ComponentType* t = types_.find(components[k].type); t && accepts(*t))
                return static_cast<int>(k);
        return -1;
    }
    const SceneData* find_template(std::string_view name) const override {
        return find_template_(name);
    }
    const Sprite* sprite(std::string_view name) const override { return assets_.sprite(name); }
    const SoundClip* sound(std::string_view name) const override { return assets_.sound(name); }

  private:
    const SceneData& data_;
    const TypeRegistry& types_;
    const TemplateFinder& find_template_;
    const Assets& assets_;
    std::map<std::string, int, std::less<>> places_;
};

} // namespace

Blueprint make_blueprint(const SceneData& data, const TypeRegistry& types,
                         const TemplateFinder& find_template, const Assets& assets) {
    FileFields ctx(data, types, find_template, assets);
    Blueprint out;
    out.objects.reserve(data.objects.size());
    for (const ObjectData& od : data.objects) {
        ObjectBlueprint& ob = out.objects.emplace_back();
        ob.parent = od.parent.empty() ? -1 : ctx.object(od.parent);
        // A copy is made in file order, so a parent must come first (a file made by hand may not
        // have been checked for it).
        int place = static_cast<int>(out.objects.size()) - 1;
        // An unknown path gives -1 just as a root does, so the parent text is tested as well. For
        // the object at place 2, parents 0 and 1 pass, while 2 (itself) and 3 are refused.
        if (!od.parent.empty() && (ob.parent < 0 || ob.parent >= place))
            throw SceneError(data.file + ": object '" + od.path +
                             "', field 'parent': no earlier object has the path '" + od.parent +
                             "'");
        if (ob.parent >= 0) out.objects[static_cast<size_t>(ob.parent)].children += 1;
        ob.components.reserve(od.components.size());
        for (const ComponentData& cd : od.components) {
            std::string at = data.file + ": object '" + od.path + "', component '" + cd.type + "'";
            const ComponentType* type = types.find(cd.type);
            if (!type) throw SceneError(at + ": unknown component type");
            ComponentBlueprint& cb = ob.components.emplace_back();
            cb.type = type;
            cb.enabled = cd.enabled;
            cb.fields.reserve(cd.fields.size());
            for (auto& [name, value] : cd.fields.items()) {
                const Field* field = type->field(name);
                if (!field) throw SceneError(at + ", field '" + name + "': unknown field");
                // The field's check is not run here, so decode gets the value as it stands and
                // relies on it having the right shape.
                cb.fields.push_back(field->decode(value, ctx));
            }
        }
    }
    return out;
}

} // namespace eng

/*
 * Carries component fields between scene JSON and live objects, in four stages that the Field
 * builders near the end tie together. The check functions return a message for a bad value, or
 * nothing; the decode functions turn paths into BatchRefs, which are places in the file; the
 * functions ending in _at look those places up in a batch of newly made objects; the write
 * functions turn live values back into JSON. Decoding is done once per file and the lookup once
 * per copy, so a setter holds places and never pointers to objects.
 */
#include "platform/engine/field_codecs.h"

#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/json_codecs.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/type_registry.h"

#include <cmath>

namespace eng::codec {

// Keeps messages to one short line: text of 61 bytes is cut to its first 57 plus three dots, 60 in
// all, while text of exactly 60 is left whole.
std::string describe(const Json& j) {
    std::string s = j.dump();
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

std::optional<std::string> expect(bool ok, const char* what, const Json& j) {
    if (ok) return std::nullopt;
    return std::string("expected ") + what + ", got " + describe(j);
}

// The test is made after narrowing to float, so 1e39, finite as a double, is refused because it
// becomes infinite. The is_number test must come first, since get throws on a value of another
// kind such as a string.
bool is_finite_float(const Json& j) {
    return j.is_number() && std::isfinite(j.get<float>());
}

// Takes min_size to 4 numbers. Missing ones stay 0, and a fourth must be finite too but is then
// dropped: with min_size 2, [1, 2] gives (1, 2, 0) and [1, 2, 3, 4] gives (1, 2, 3), while [1]
// gives nothing.
std::optional<Vec3> read_vector(const Json& j, size_t min_size) {
    if (!j.is_array() || j.size() < min_size || j.size() > 4) return std::nullopt;
    float v[3] = {0, 0, 0};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!is_finite_float(j[i])) return std::nullopt;
        if (i < 3) v[i] = j[i].get<float>();
    }
    return Vec3{v[0], v[1], v[2]};
}

// Null passes as "no object"; decode_object later turns it into place -1 and object_at into a null
// pointer.
std::optional<std::string> check_object_path(const Json& j, const ValidationContext& ctx) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) return expect(false, "the path of an object, or null", j);
    if (!ctx.has_object(j.get<std::string>())) return "no object has the path " + describe(j);
    return std::nullopt;
}

// One component on the object that the accepts function agrees to is enough, so the match need not
// be on the exact type name. The wanted type serves only to name what is lacking in the message,
// with the language's own type name as a fallback when it is not registered.
std::optional<std::string> check_component_path(const Json& j, const ValidationContext& ctx,
                                                bool (*accepts)(const ComponentType&),
                                                std::type_index wanted) {
    if (auto err = check_object_path(j, ctx)) return err;
    // A null has passed the path check but holds no string, so the lookup below would throw on it.
    if (j.is_null()) return std::nullopt;
    for (auto& name : ctx.component_types(j.get<std::string>()))
        if (const ComponentType* t = ctx.types().find(name); t && accepts(*t)) return std::nullopt;
    const ComponentType* w = ctx.types().find(wanted);
    return "the object " + describe(j) + " has no " + (w ? w->name : std::string(wanted.name())) +
           " component";
}

// Stops at the first fault and names the call by its index, counted from 0. The order of the tests
// matters: the later ones read keys and strings that the earlier ones have shown to be there.
std::optional<std::string> check_calls(const Json& j, const ValidationContext& ctx) {
    if (!j.is_array()) return expect(false, "an array of calls", j);
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& c = j[i];
        std::string item = "call " + std::to_string(i) + ": ";
        if (!c.is_object() || !c.contains("target") || !c.contains("component") ||
            !c.contains("method"))
            return item + "expected {\"target\", \"component\", \"method\"[, \"argument\"]}, got " +
                   describe(c);
        // Unknown keys are refused so that a misspelt "argument" is reported instead of being
        // silently ignored.
        for (auto& [key, value] : c.items())
            if (key != "target" && key != "component" && key != "method" && key != "argument")
                return item + "unknown key '" + key + "'";
        // Unlike a plain object field, a call may not have a null target.
        if (!c["target"].is_string() || !ctx.has_object(c["target"].get<std::string>()))
            return item + "no object has the path " + describe(c["target"]);
        if (!c["component"].is_string() || !c["method"].is_string())
            return item + "\"component\" and \"method\" must be strings";
        std::string type_name = c["component"].get<std::string>();
        auto on_target = ctx.component_types(c["target"].get<std::string>());
        // Here the type must match by its exact name, since that name is what the call stores;
        // component references go by the accepts function instead.
        if (std::find(on_target.begin(), on_target.end(), type_name) == on_target.end())
            return item + "the object " + describe(c["target"]) + " has no " + type_name +
                   " component";
        const ComponentType* type = ctx.types().find(type_name);
        const Method* m = type ? type->method(c["method"].get<std::string>()) : nullptr;
        if (!m) return item + type_name + " has no operation " + describe(c["method"]);
        bool has_arg = c.contains("argument");
        // A number written as 1.0 is refused too, because the JSON library holds it as floating
        // point.
        if (has_arg && !c["argument"].is_number_integer())
            return item + "the argument must be an integer, got " + describe(c["argument"]);
        // An operation of arity 1 must be given its argument and one of arity 0 must not be; the
        // message states which of the two was broken.
        if (has_arg != (m->arity == 1))
            return item + type_name + "." + m->name +
                   (m->arity ? " takes one integer argument" : " takes no argument");
    }
    return std::nullopt;
}

// Null, or anything else that is not a string, becomes place -1, the same mark the context gives
// for a path it does not know.
BatchRef decode_object(const Json& j, const FieldContext& ctx) {
    return {j.is_string() ? ctx.object(j.get_ref<const std::string&>()) : -1};
}

// Keeps the rule component_at depends on: an object place of 0 or more comes with a valid
// component place. When no component fits, the object is reset to -1 so that the whole reference
// reads as null.
BatchRef decode_component(const Json& j, const FieldContext& ctx,
                          bool (*accepts)(const ComponentType&)) {
    BatchRef r = decode_object(j, ctx);
    if (r.object >= 0) r.component = ctx.component(r.object, accepts);
    if (r.component < 0) r.object = -1;
    return r;
}

// Reads target, component and method without testing for them, so the value must have the shape
// check_calls accepts.
std::vector<DecodedCall> decode_calls(const Json& j, const FieldContext& ctx) {
    std::vector<DecodedCall> out;
    for (auto& c : j) {
        DecodedCall call{decode_object(c["target"], ctx), c["component"].get<std::string>(),
                         c["method"].get<std::string>(), std::nullopt};
        if (c.contains("argument")) call.argument = c["argument"].get<int>();
        out.push_back(std::move(call));
    }
    return out;
}

// The batch must hold the copy's objects in file order, since the place indexes it directly with
// no range check.
GameObject* object_at(BatchRef r, Batch batch) {
    return r.object < 0 ? nullptr : batch[static_cast<size_t>(r.object)];
}

// The component place was counted in the file, so a live object must carry the file's components
// first and in the same order. Components added later go at the end and do not disturb it.
Component* component_at(BatchRef r, Batch batch) {
    GameObject* o = object_at(r, batch);
    return o ? o->components()[static_cast<size_t>(r.component)].get() : nullptr;
}

Transform* transform_at(BatchRef r, Batch batch) {
    GameObject* o = object_at(r, batch);
    return o ? &o->transform() : nullptr;
}

// An empty list still counts as assigned, which lets handlers tell a field given as [] from one
// the scene left out.
CallList calls_at(const std::vector<DecodedCall>& calls, Batch batch) {
    CallList list;
    list.assigned = true;
    list.calls.reserve(calls.size());
    for (const DecodedCall& c : calls)
        list.calls.push_back({object_at(c.target, batch), c.component, c.method, c.argument});
    return list;
}

Json write_object(const GameObject* o) {
    return o ? Json(o->path()) : Json(nullptr);
}
// Only the path of the owning object is written, the same form check_component_path reads; which
// component was meant follows from the field's type.
Json write_component(const Component* c) {
    return c ? Json(c->game_object().path()) : Json(nullptr);
}
Json write_transform(const Transform* t) {
    return t ? Json(t->game_object().path()) : Json(nullptr);
}
Json write_sprite(const Sprite* s) {
    return s ? Json(s->name) : Json(nullptr);
}
Json write_sound(const SoundClip* s) {
    return s ? Json(s->name) : Json(nullptr);
}
Json write_template(const SceneData* t) {
    return t ? Json(t->name) : Json(nullptr);
}

// Mirrors the keys check_calls accepts and leaves "argument" out when there is none, as a null
// there would not pass for an integer.
Json write_calls(const CallList& list) {
    Json out = Json::array();
    for (auto& c : list.calls) {
        Json j = {{"target", write_object(c.target.get())},
                  {"component", c.component},
                  {"method", c.method}};
        if (c.argument) j["argument"] = *c.argument;
        out.push_back(std::move(j));
    }
    return out;
}

} // namespace eng::codec

namespace eng {

// The JSON is read once, in decode; the setter it returns carries the plain int and its own copy
// of set, so it can run for any number of copies after the JSON and the context are gone.
Field number_field(std::string name, std::function<int(const Component&)> get,
                   std::function<void(Component&, int)> set) {
    Field f;
    f.name = std::move(name);
    f.check = [](const Json& j, const ValidationContext& ctx) { return Codec<int>::check(j, ctx); };
    f.decode = [set](const Json& j, const FieldContext& ctx) -> FieldSetter {
        return [set, value = Codec<int>::read(j, ctx)](Component& c, Batch) { set(c, value); };
    };
    f.write = [get](const Component& c) { return Codec<int>::write(get(c)); };
    return f;
}

// The path is resolved to places at decode time, and the pointer is looked up only when the setter
// runs, so each copy refers to a component within its own batch.
Field component_ref_field(std::string name, ComponentTarget target,
                          std::function<const Component*(const Component&)> get,
                          std::function<void(Component&, Component*)> set) {
    Field f;
    f.name = std::move(name);
    f.check = [target](const Json& j, const ValidationContext& ctx) {
        return codec::check_component_path(j, ctx, target.accepts, target.type);
    };
    f.decode = [target, set](const Json& j, const FieldContext& ctx) -> FieldSetter {
        return [set, decoded = codec::decode_component(j, ctx, target.accepts)](
                   Component& c, Batch batch) { set(c, codec::component_at(decoded, batch)); };
    };
    f.write = [get](const Component& c) { return codec::write_component(get(c)); };
    f.required = true;
    return f;
}

Field component_refs_field(std::string name, ComponentTarget target,
                           std::function<std::vector<const Component*>(const Component&)> get,
                           std::function<void(Component&, const std::vector<Component*>&)> set) {
    Field f;
    f.name = std::move(name);
    f.check = [target](const Json& j, const ValidationContext& ctx) -> std::optional<std::string> {
        if (!j.is_array()) return codec::expect(false, "an array", j);
        // The item index, from 0, is put before the message, since the path alone would not show
        // which entry of the list is wrong.
        for (size_t i = 0; i < j.size(); ++i)
            if (auto err = codec::check_component_path(j[i], ctx, target.accepts, target.type))
                return "item " + std::to_string(i) + ": " + *err;
        return std::nullopt;
    };
    f.decode = [target, set](const Json& j, const FieldContext& ctx) -> FieldSetter {
        std::vector<codec::BatchRef> decoded;
        decoded.reserve(j.size());
        for (auto& item : j)
            decoded.push_back(codec::decode_component(item, ctx, target.accepts));
        // Null entries stay in the list as null pointers, so positions are kept: [null, "A"] gives
        // two targets, the second on A. The set function must therefore cope with nulls.
        return [set, decoded = std::move(decoded)](Component& c, Batch batch) {
            std::vector<Component*> targets;
            targets.reserve(decoded.size());
            for (const codec::BatchRef& r : decoded)
                targets.push_back(codec::component_at(r, batch));
            set(c, targets);
        };
    };
    f.write = [get](const Component& c) {
        Json out = Json::array();
        for (const Component* target : get(c))
            out.push_back(codec::write_component(target));
        return out;
    };
    f.required = true;
    f.is_list = true;
    return f;
}

// Every kind of member a field table may list, besides component references (field_codecs.h)
// and the kinds defined beside their own codecs.
template struct FieldKind<float>;
// Each explicit instantiation generates all of FieldKind for one member type in this translation
// unit, so its definition and the matching codec must be visible through the includes above.
template struct FieldKind<int>;
template struct FieldKind<bool>;
template struct FieldKind<std::string>;
template struct FieldKind<Vec2>;
template struct FieldKind<Vec3>;
template struct FieldKind<Color>;
template struct FieldKind<Ref<GameObject>>;
template struct FieldKind<Ref<Transform>>;
template struct FieldKind<const Sprite*>;
template struct FieldKind<const SoundClip*>;
template struct FieldKind<const SceneData*>;
template struct FieldKind<CallList>;
// A list is a kind of its own: instantiating the element type does not cover a vector of it.
template struct FieldKind<std::vector<float>>;
template struct FieldKind<std::vector<int>>;
template struct FieldKind<std::vector<std::string>>;
template struct FieldKind<std::vector<Vec2>>;
template struct FieldKind<std::vector<Vec3>>;
template struct FieldKind<std::vector<Color>>;
template struct FieldKind<std::vector<Ref<GameObject>>>;
template struct FieldKind<std::vector<Ref<Transform>>>;
template struct FieldKind<std::vector<const Sprite*>>;
template struct FieldKind<std::vector<const SoundClip*>>;
template struct FieldKind<std::vector<const SceneData*>>;

} // namespace eng

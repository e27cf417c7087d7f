/*
 * Each kind of value has a Codec whose check, read and write handle its JSON, and make_field packs
 * these into the Field stored in a type's table. Data goes in through check, then read, which
 * decodes the JSON once, then a setter that assigns the decoded value to a component. Kinds that
 * point at objects of the scene decode to indices and also have resolve, which turns the indices
 * into pointers into one batch. read relies on check having accepted the same JSON, so it does not
 * test the shape again. write goes the other way, from the member to JSON.
 */
#pragma once

// How each kind of field value is checked in a scene file, read into a component and dumped.
// Included only by the files that define a kind's FieldKind (field_codecs.cpp, and one beside a
// kind of its own such as text_align_field.cpp); the reference helpers live in field_codecs.cpp.

#include "platform/engine/calls.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/json.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

class Transform;

namespace codec {
std::string describe(const Json& j);
// An empty result means that the value passed; otherwise the string is the reason it was refused.
// The check functions of the codecs follow the same convention.
std::optional<std::string> expect(bool ok, const char* what, const Json& j);
std::optional<std::string> check_object_path(const Json& j, const ValidationContext& ctx);
std::optional<std::string> check_component_path(const Json& j, const ValidationContext& ctx,
                                                bool (*accepts)(const ComponentType&),
                                                std::type_index wanted);
std::optional<std::string> check_calls(const Json& j, const ValidationContext& ctx);
// A reference decoded from a file: the place in the batch of the object it names, and of the
// component on that object for a component reference; -1 for none.
struct BatchRef {
    int object = -1;
    int component = -1;
};
// A wired call decoded from a file, its target a place in the batch.
struct DecodedCall {
    // Kept as indices rather than a pointer, so one decoded call can be resolved against several
    // batches.
    BatchRef target;
    std::string component;
    std::string method;
    // Empty means that no argument was given, which stays distinct from an argument of 0.
    std::optional<int> argument;
};
BatchRef decode_object(const Json& j, const FieldContext& ctx);
BatchRef decode_component(const Json& j, const FieldContext& ctx,
                          bool (*accepts)(const ComponentType&));
std::vector<DecodedCall> decode_calls(const Json& j, const FieldContext& ctx);
// The lookups from here to calls_at run when a setter is applied, not when the JSON is decoded:
// the same BatchRef leads to a different object in each batch.
GameObject* object_at(BatchRef r, Batch batch);
Component* component_at(BatchRef r, Batch batch);
Transform* transform_at(BatchRef r, Batch batch);
CallList calls_at(const std::vector<DecodedCall>& calls, Batch batch);
Json write_object(const GameObject* o);
Json write_component(const Component* c);
Json write_transform(const Transform* t);
Json write_calls(const CallList& calls);
Json write_sprite(const Sprite* s);
Json write_sound(const SoundClip* s);
Json write_template(const SceneData* t);
// Empty when the JSON does not give the numbers asked for. Only a minimum size is passed, so
// callers that care about extra elements test the array's size themselves.
std::optional<Vec3> read_vector(const Json& j, size_t min_size);
// A number that stays finite as a 32-bit float: 1e39 would read as infinity.
bool is_finite_float(const Json& j);
} // namespace codec

// Left undefined, so using a kind without a specialisation is a compile error rather than a silent
// default. A specialisation supplies check, read and write, plus resolve when its decoded form
// depends on the batch.
template <class V, class Enable = void> struct Codec;

template <> struct Codec<float> {
    static std::optional<std::string> check(const Json& j, const ValidationContext&) {
        return codec::expect(codec::is_finite_float(j), "a finite number", j);
    }
    static float read(const Json& j, const FieldContext&) { return j.get<float>(); }
    static Json write(float v) { return v; }
};

template <> struct Codec<int> {
    static std::optional<std::string> check(const Json& j, const ValidationContext&) {
        // The type test comes first because get throws on a value such as a string. A number
        // written as 3.0 is stored as floating point and is refused, even though it is whole.
        bool ok =
            j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX;
        return codec::expect(ok, "a 32-bit integer", j);
    }
    static int read(const Json& j, const FieldContext&) { return j.get<int>(); }
    static Json write(int v) { return v; }
};

template <> struct Codec<bool> {
    static std::optional<std::string> check(const Json& j, const ValidationContext&) {
        // Only the JSON literals pass; 0 and 1 are numbers and are refused.
        return codec::expect(j.is_boolean(), "true or false", j);
    }
    static bool read(const Json& j, const FieldContext&) { return j.get<bool>(); }
    static Json write(bool v) { return v; }
};

template <> struct Codec<std::string> {
    static std::optional<std::string> check(const Json& j, const ValidationContext&) {
        return codec::expect(j.is_string(), "a string", j);
    }
    static std::string read(const Json& j, const FieldContext&) { return j.get<std::string>(); }
    static Json write(const std::string& v) { return v; }
};

template <> struct Codec<Vec2> {
    static std::optional<std::string> check(const Json& j, const ValidationContext&) {
        // is_array is needed beside the size test, because an object with two members also has
        // size 2. The exact size refuses [1, 2, 3] instead of dropping its last number.
        return codec::expect(j.is_array() && j.size() == 2 && codec::read_vector(j, 2),
                             "[x, y] of finite numbers", j);
    }
    static Vec2 read(const Json& j, const FieldContext&) {
        // Dereferenced without a test: this holds only for JSON that check has accepted, since
        // read_vector may return nothing.
        Vec3 v = *codec::read_vector(j, 2);
        return {v.x, v.y};
    }
    static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <> struct Codec<Vec3> {
    static std::optional<std::string> check(const Json& j, const ValidationContext&) {
        bool ok = j.is_array() && (j.size() == 2 || j.size() == 3) && codec::read_vector(j, 2);
        return codec::expect(ok, "[x, y] or [x, y, z] of finite numbers", j);
    }
    static Vec3 read(const Json& j, const FieldContext&) { return *codec::read_vector(j, 2); }
    // Depth is written even when the scene file gave only [x, y], so a dump can have one element
    // more than its source.
    static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <> struct Codec<Color> {
    static std::optional<std::string> check(const Json& j, const ValidationContext&) {
        bool ok = j.is_array() && (j.size() == 3 || j.size() == 4) && codec::read_vector(j, 3);
        // Runs only once the shape is accepted, so the loop never walks a value that is not an
        // array. The range covers alpha too: [1, 0.5, 0] passes, [255, 0, 0] does not.
        if (ok)
            for (auto& c : j)
                ok = ok && c.get<float>() >= 0.0f && c.get<float>() <= 1.0f;
        return codec::expect(ok, "[r, g, b] or [r, g, b, a] with parts from 0 to 1", j);
    }
    static Color read(const Json& j, const FieldContext&) {
        // A missing alpha means opaque: [1, 0, 0] becomes {1, 0, 0, 1}.
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                j.size() > 3 ? j[3].get<float>() : 1.0f};
    }
    static Json write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// A reference is decoded to a place in the batch, and resolved against each copy's objects.
template <> struct Codec<Ref<GameObject>> {
    static std::optional<std::string> check(const Json& j, const ValidationContext& ctx) {
        return codec::check_object_path(j, ctx);
    }
    // The return type differs from Ref<GameObject>, which is what marks the value as still needing
    // resolve.
    static codec::BatchRef read(const Json& j, const FieldContext& ctx) {
        return codec::decode_object(j, ctx);
    }
    static Ref<GameObject> resolve(codec::BatchRef r, Batch batch) {
        return codec::object_at(r, batch);
    }
    static Json write(const Ref<GameObject>& o) { return codec::write_object(o.get()); }
};

template <> struct Codec<Ref<Transform>> {
    static std::optional<std::string> check(const Json& j, const ValidationContext& ctx) {
        // A transform is named by the path of its object, since every GameObject holds exactly
        // one. Checking and decoding are therefore those of an object reference; only resolve and
        // write differ.
        return codec::check_object_path(j, ctx);
    }
    static codec::BatchRef read(const Json& j, const FieldContext& ctx) {
        return codec::decode_object(j, ctx);
    }
    static Ref<Transform> resolve(codec::BatchRef r, Batch batch) {
        return codec::transform_at(r, batch);
    }
    static Json write(const Ref<Transform>& t) { return codec::write_transform(t.get()); }
};

template <> struct Codec<const Sprite*> {
    static std::optional<std::string> check(const Json& j, const ValidationContext& ctx) {
        // Null is a valid value meaning no sprite, and read turns it into nullptr. The string test
        // must precede the lookup, because get<std::string> throws on other types.
        if (j.is_null()) return std::nullopt;
        if (!j.is_string()) return codec::expect(false, "a sprite name or null", j);
        if (!ctx.has_sprite(j.get<std::string>())) return "no sprite named " + codec::describe(j);
        return std::nullopt;
    }
    // The pointer does not depend on a batch, so there is no resolve and every copy made from the
    // decoded value shares the same sprite.
    static const Sprite* read(const Json& j, const FieldContext& ctx) {
        return j.is_null() ? nullptr : ctx.sprite(j.get<std::string>());
    }
    static Json write(const Sprite* s) { return codec::write_sprite(s); }
};

template <> struct Codec<const SoundClip*> {
    static std::optional<std::string> check(const Json& j, const ValidationContext& ctx) {
        if (j.is_null()) return std::nullopt;
        if (!j.is_string()) return codec::expect(false, "a sound name or null", j);
        if (!ctx.has_sound(j.get<std::string>())) return "no sound named " + codec::describe(j);
        return std::nullopt;
    }
    static const SoundClip* read(const Json& j, const FieldContext& ctx) {
        return j.is_null() ? nullptr : ctx.sound(j.get<std::string>());
    }
    static Json write(const SoundClip* s) { return codec::write_sound(s); }
};

template <> struct Codec<const SceneData*> {
    static std::optional<std::string> check(const Json& j, const ValidationContext& ctx) {
        if (j.is_null()) return std::nullopt;
        if (!j.is_string()) return codec::expect(false, "a template name or null", j);
        if (!ctx.has_template(j.get<std::string>()))
            return "no template named " + codec::describe(j);
        return std::nullopt;
    }
    // Gives the template itself, not a place in the batch, so like sprites and sounds it is
    // assigned without a resolve step.
    static const SceneData* read(const Json& j, const FieldContext& ctx) {
        return j.is_null() ? nullptr : ctx.find_template(j.get<std::string>());
    }
    static Json write(const SceneData* t) { return codec::write_template(t); }
};

template <> struct Codec<CallList> {
    static std::optional<std::string> check(const Json& j, const ValidationContext& ctx) {
        return codec::check_calls(j, ctx);
    }
    static std::vector<codec::DecodedCall> read(const Json& j, const FieldContext& ctx) {
        return codec::decode_calls(j, ctx);
    }
    // Builds a fresh CallList for each batch from the same decoded calls, which are left
    // unchanged.
    static CallList resolve(const std::vector<codec::DecodedCall>& calls, Batch batch) {
        return codec::calls_at(calls, batch);
    }
    static Json write(const CallList& c) { return codec::write_calls(c); }
};

// What Codec<V>::read decodes a V to: the value itself, or a form to resolve against a batch.
template <class V>
using Decoded =
    decltype(Codec<V>::read(std::declval<const Json&>(), std::declval<const FieldContext&>()));

// The value of a V for one copy: its decoded form resolved against the copy's objects, or the
// decoded value itself when it refers to nothing in the batch.
template <class V> decltype(auto) resolve(const Decoded<V>& decoded, Batch batch) {
    // Chosen at compile time by whether the codec has a resolve that takes this decoded form. A
    // Ref<Transform> is resolved to a new value; an int comes back as a reference to `decoded`, so
    // that result must not outlive it. V cannot be deduced from Decoded<V>, so callers have to
    // name it.
    if constexpr (requires { Codec<V>::resolve(decoded, batch); })
        return Codec<V>::resolve(decoded, batch);
    else
        return (decoded);
}

template <class V> struct Codec<std::vector<V>> {
    static std::optional<std::string> check(const Json& j, const ValidationContext& ctx) {
        if (!j.is_array()) return codec::expect(false, "an array", j);
        // Stops at the first bad item and puts its index, counted from 0, before the reason: a bad
        // third item gives "item 2: ...". An empty array passes.
        for (size_t i = 0; i < j.size(); ++i)
            if (auto err = Codec<V>::check(j[i], ctx))
                return "item " + std::to_string(i) + ": " + *err;
        return std::nullopt;
    }
    static std::vector<Decoded<V>> read(const Json& j, const FieldContext& ctx) {
        std::vector<Decoded<V>> out;
        out.reserve(j.size());
        for (auto& item : j)
            out.push_back(Codec<V>::read(item, ctx));
        return out;
    }
    // Exists only when the items decode to something other than V. For a vector of int the
    // constraint removes it, and eng::resolve hands back the decoded vector as it is.
    static std::vector<V> resolve(const std::vector<Decoded<V>>& items,
                                  Batch batch) requires(!std::is_same_v<Decoded<V>, V>) {
        std::vector<V> out;
        out.reserve(items.size());
        // The call needs its eng:: prefix, because a plain resolve would find this member function
        // instead of the template above.
        for (auto& item : items)
            out.push_back(eng::resolve<V>(item, batch));
        return out;
    }
    static Json write(const std::vector<V>& v) {
        // Started as an array because a default Json is null: an empty vector has to be dumped as
        // [].
        Json out = Json::array();
        for (auto& item : v)
            out.push_back(Codec<V>::write(item));
        return out;
    }
};

// The field-table entry of a member of a kind that has a Codec; each such kind is instantiated
// once, where its codec is defined.
template <class V> Field make_field(std::string name, MemberAccess<V> member) {
    Field f;
    f.name = std::move(name);
    f.check = [](const Json& j, const ValidationContext& ctx) { return Codec<V>::check(j, ctx); };
    // The JSON is read once, when the setter is made, and the setter owns the decoded value, so it
    // needs neither j nor ctx later. Applying it copies from that value without changing it, so
    // one setter can serve many components, each with its own batch.
    f.decode = [get = member.get](const Json& j, const FieldContext& ctx) -> FieldSetter {
        return [get, decoded = Codec<V>::read(j, ctx)](Component& c, Batch batch) {
            get(c) = resolve<V>(decoded, batch);
        };
    };
    f.write = [read = member.read](const Component& c) { return Codec<V>::write(read(c)); };
    f.names_templates =
        std::is_same_v<V, const SceneData*> || std::is_same_v<V, std::vector<const SceneData*>>;
    // True only for lists of objects or transforms; a vector of int or of sprites leaves it false.
    f.is_list = std::is_same_v<V, std::vector<Ref<GameObject>>> ||
                std::is_same_v<V, std::vector<Ref<Transform>>>;
    // Adds the single object and transform references to the lists above. Numbers, strings,
    // sprites and calls stay optional by this flag.
    f.required =
        f.is_list || std::is_same_v<V, Ref<GameObject>> || std::is_same_v<V, Ref<Transform>>;
    return f;
}

// The header with the declaration has no body for this, so a kind must be instantiated in a file
// that includes this one. Enums and component references do not come here: their own FieldKind
// specialisations define make.
template <class V> Field FieldKind<V>::make(std::string name, MemberAccess<V> member) {
    return make_field<V>(std::move(name), std::move(member));
}

} // namespace eng

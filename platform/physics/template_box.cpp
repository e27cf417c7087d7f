/*
 * Reads a box's size straight from a template's data, looking only at the first object and
 * stopping at its first box.
 */
#include "platform/physics/template_box.h"

#include "platform/engine/json_codecs.h"
#include "platform/engine/scene_data.h"
#include "platform/physics/collider.h"

namespace eng {

std::optional<Vec2> template_box_size(const SceneData& tmpl) {
    if (tmpl.objects.empty()) return std::nullopt;
    for (const ComponentData& c : tmpl.objects.front().components) {
        if (c.type != Collider::type_name) continue;
        auto size = c.fields.find("size");
        // A box without a size field has the default size; an unreadable one gives nothing.
        if (size == c.fields.end()) return Collider::default_size;
        std::optional<Vec3> v = codec::read_vector(*size, 2);
        if (!v) return std::nullopt;
        return Vec2{v->x, v->y};
    }
    return std::nullopt;
}

} // namespace eng

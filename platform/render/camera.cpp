#include "platform/render/camera.h"

#include "platform/engine/game_object.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace eng {

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main(World& world) {
    for (Camera* cam : world.components_of<Camera>()) {
        const GameObject& o = cam->game_object();
        if (!o.destroyed() && o.active_in_hierarchy() && cam->enabled() &&
            o.compare_tag("MainCamera"))
            return cam;
    }
    return nullptr;
}

int Camera::pixel_width() const {
    return world().screen().width;
}

int Camera::pixel_height() const {
    return world().screen().height;
}

Projection Camera::projection(Vec2 offset) const {
    Vec3 p = transform().position();
    // A size of zero or less would divide by zero; such a camera sees a hair of the world.
    float half = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    // A screen taller than 9:16 sees as wide as a 9:16 one, so play keeps the width it was made
    // for, and further down the slope: its top edge stays where a 9:16 screen's is, so the world
    // stands where it did against the interface laid out from the top.
    const Screen& screen = world().screen();
    float lower = 0;
    if (screen.height * 9 > screen.width * 16) {
        float tall = half * (screen.height * 9.0f) / (screen.width * 16.0f);
        lower = tall - half;
        half = tall;
    }
    return {{p.x + offset.x, p.y + offset.y - lower, p.z}, half, screen};
}

} // namespace eng

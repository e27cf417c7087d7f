#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_registry.h"
#include "platform/render/projection.h"

namespace eng {

// An orthographic camera looking down the view axis at the world plane. Its view is centred on its
// object's world position; its rotation and scale are not applied. The view's aspect is the
// logical screen's; on a screen taller than 9:16 the view keeps a 9:16 screen's width and top
// edge and reaches further down.
class Camera : public Component {
  public:
    float orthographicSize = 5; // half the view height, world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    static void describe(TypeBuilder<Camera>& t);

    // The first switched-on Camera on an object tagged "MainCamera", in scene order.
    static Camera* main(World& world);

    Vec3 screen_to_world(const Vec3& screen_px) const { return projection().to_world(screen_px); }
    Vec3 world_to_screen(const Vec3& world) const { return projection().to_screen(world); }
    int pixel_width() const;
    int pixel_height() const;
    Bounds view_bounds() const { return projection().view(); }

    // The view as drawn, moved by `offset` world units (a shake leaves the camera itself alone).
    Projection projection(Vec2 offset = {}) const;
};

} // namespace eng

#include "world/wrap_screen.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"

#include <cmath>

namespace dw {

void WrapScreen::describe(eng::TypeBuilder<WrapScreen>& t) {
    t.field("rightConstraint", &WrapScreen::right_constraint)
        .field("leftConstraint", &WrapScreen::left_constraint)
        .field("buffer", &WrapScreen::buffer)
        .field("cam", &WrapScreen::cam)
        .optional("found at start: the main camera")
        .field("distanceZ", &WrapScreen::distance_z);
}

// Measured once: later changes of the screen are not followed.
void WrapScreen::start() {
    cam = eng::Camera::main(world());
    if (!cam) return;
    distance_z = std::abs(cam->transform().position().z + transform().position().z);
    left_constraint = cam->screen_to_world({0, 0, distance_z}).x;
    right_constraint =
        cam->screen_to_world({static_cast<float>(cam->pixel_width()), 0, distance_z}).x;
}

// The place step 1 sets is not past the right edge, so one step moves an object at most once.
void WrapScreen::fixed_update() {
    eng::Vec3 p = transform().position();
    if (p.x < left_constraint - buffer) p.x = right_constraint + buffer;
    if (p.x > right_constraint + buffer) p.x = right_constraint - buffer;
    if (p.x != transform().position().x) transform().set_position(p);
}

} // namespace dw

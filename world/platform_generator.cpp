#include "world/platform_generator.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/physics/template_box.h"

namespace dw {

void PlatformGenerator::describe(eng::TypeBuilder<PlatformGenerator>& t) {
    t.field("thePlatform", &PlatformGenerator::thePlatform)
        .field("generationPoint", &PlatformGenerator::generationPoint)
        .field("distanceBetween", &PlatformGenerator::distanceBetween)
        .field("platformLength", &PlatformGenerator::platformLength);
}

void PlatformGenerator::start() {
    if (thePlatform)
        if (auto size = eng::template_box_size(*thePlatform)) platformLength = size->y;
}

void PlatformGenerator::update() {
    if (!generationPoint || !thePlatform) return;
    eng::Vec3 g = transform().position();
    if (g.y <= generationPoint->position().y) return;
    // The slope runs toward lower heights, so each step goes downhill: a segment's length plus
    // the gap, below the last one. One segment a frame at most.
    g.y -= platformLength + distanceBetween;
    transform().set_position(g);
    world().instantiate(*thePlatform, g, transform().rotation());
}

} // namespace dw

#include "world/platform_generator.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/physics/template_box.h"

#include <string>

namespace dw {

namespace {

// A step that does not carry the generator downhill never takes it past the generation point,
// and a segment would be made on every frame for as long as the run lasts.
std::optional<std::string> steps_downhill(const eng::Json& fields,
                                          const eng::ValidationContext& ctx) {
    auto platform = fields.find("thePlatform");
    if (platform == fields.end() || !platform->is_string()) return std::nullopt; // makes nothing
    const eng::SceneData* segment = ctx.find_template(platform->get<std::string>());
    float length = 0;
    if (segment)
        if (auto size = eng::template_box_size(*segment)) length = size->y;
    float gap = fields.value("distanceBetween", 0.0f);
    if (length + gap > 0) return std::nullopt;
    return "the segment's length (" + std::to_string(length) + ") plus this gap (" +
           std::to_string(gap) + ") must be above 0, so each step goes downhill";
}

} // namespace

void PlatformGenerator::describe(eng::TypeBuilder<PlatformGenerator>& t) {
    t.field("thePlatform", &PlatformGenerator::the_platform)
        .field("generationPoint", &PlatformGenerator::generation_point)
        .field("distanceBetween", &PlatformGenerator::distance_between)
        .field("platformLength", &PlatformGenerator::platform_length)
        .rule("distanceBetween", steps_downhill);
}

void PlatformGenerator::start() {
    if (the_platform)
        if (auto size = eng::template_box_size(*the_platform)) platform_length = size->y;
}

std::optional<float> PlatformGenerator::slope_half_width() const {
    if (!the_platform) return std::nullopt;
    std::optional<eng::Vec2> size = eng::template_box_size(*the_platform);
    if (!size || size->x <= 0) return std::nullopt;
    return size->x / 2;
}

std::optional<float> PlatformGenerator::kept_top() const {
    if (const eng::GameObject* point = world().find("platformDestructionPoint"))
        return point->transform().position().y;
    return std::nullopt;
}

// The new segments sit on the same steps as the ones made going down, so they meet the kept ones
// edge to edge; each brings its own stage.
void PlatformGenerator::regrow(float kept) {
    std::optional<float> top = kept_top();
    float step = platform_length + distance_between;
    if (!top || !the_platform || step <= 0) return;
    eng::Vec3 g = transform().position();
    for (float y = g.y + step; y <= *top; y += step)
        if (y > kept) world().instantiate(*the_platform, {g.x, y, g.z}, transform().rotation());
}

void PlatformGenerator::update() {
    if (!generation_point || !the_platform) return;
    eng::Vec3 g = transform().position();
    if (g.y <= generation_point->position().y) return;
    // The slope runs toward lower heights, so each step goes downhill: a segment's length plus
    // the gap, below the last one. One segment a frame at most.
    g.y -= platform_length + distance_between;
    transform().set_position(g);
    world().instantiate(*the_platform, g, transform().rotation());
}

} // namespace dw

#include "world/stage_generator.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void stagegenerator::describe(eng::TypeBuilder<stagegenerator>& t) {
    t.field("objects", &stagegenerator::objects);
}

void stagegenerator::start() {
    if (objects.empty()) return;
    int i = world().random().range(0, static_cast<int>(objects.size()));
    const eng::SceneData* chosen = objects[static_cast<size_t>(i)];
    if (!chosen) return;
    // The copy hangs under the generator's own object, so a stage made inside a slope segment
    // goes when the segment goes, and a long run does not pile up switched-off stages.
    world().instantiate(*chosen, transform().position(), 0, &game_object());
}

} // namespace dw

#include "world/auto_object_spawner.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"

namespace dw {

void AutoObjectSpawner::describe(eng::TypeBuilder<AutoObjectSpawner>& t) {
    t.field("objectToSpawn", &AutoObjectSpawner::object_to_spawn)
        .field("spawnInterval", &AutoObjectSpawner::spawn_interval)
        .field("spawnArea", &AutoObjectSpawner::spawn_area)
        .optional("found at start: the collider on the same object")
        .method("turnONSnowballs", &AutoObjectSpawner::turn_on_snowballs);
}

void AutoObjectSpawner::turn_on_snowballs() {
    spawn_area = game_object().get_component<eng::Collider>();
    // One routine at most: the first switch-on of the spawner starts one by itself, and the
    // casual-mode switch asks again; a second would double the rate.
    if (world().scheduler().routine_count(*this) > 0) return;
    start_routine(spawn_object());
}

eng::Routine AutoObjectSpawner::spawn_object() {
    for (;;) {
        eng::Vec2 size = spawn_area ? spawn_area->size() : eng::Vec2{};
        float rx = world().random().range(-size.x, size.x);
        float ry = world().random().range(-size.y, size.y);
        eng::Vec3 at = transform().position();
        if (object_to_spawn)
            world().instantiate(*object_to_spawn, {at.x + rx * 0.5f, at.y + ry * 0.5f, 0}, 0);
        co_await wait(spawn_interval);
    }
}

} // namespace dw

/*
 * Sets up the world that the physics tests run in, fills it with boxes, steps it, and carries out
 * the reactions to a contact. Types are registered before the world is built on them, and the
 * physics is installed before any box is made.
 */
#include "tests/physics/physics_fixture.h"

#include "platform/engine/type_builder.h"

namespace test {

// Acts at once, in the middle of contact delivery, while other pairs of the same step may still be
// waiting.
void ContactReaction::on_trigger_enter(eng::Collider& other) {
    switch (act) {
    case Act::None:
        break;
    case Act::DestroyOther:
        world().destroy(other.game_object());
        break;
    case Act::SwitchOtherOff:
        other.game_object().set_active(false);
        break;
    case Act::DestroySelf:
        world().destroy(game_object());
        break;
    case Act::SwitchSelfOff:
        game_object().set_active(false);
        break;
    }
}

PhysicsFixture::PhysicsFixture() {
    eng::register_physics_types(types);
    types.add<ContactCounter>("ContactCounter");
    types.add<ContactReaction>("ContactReaction");
    world = std::make_unique<eng::World>(types, scenes, assets);
    world->log().set_echo(false);
    physics->install(*world);
}

// The world goes first, so its boxes are torn down while the physics still exists. Resetting again
// after a test has done so does nothing.
PhysicsFixture::~PhysicsFixture() {
    world.reset();
    physics.reset();
}

eng::Collider& PhysicsFixture::box(const std::string& name, eng::Vec3 position, eng::Vec2 size,
                                   bool trigger, eng::GameObject* parent) {
    eng::GameObject& o = world->create_object(name, parent);
    o.set_tag(name);
    // A world position, so where the parent stands does not shift the box.
    o.transform().set_position(position);
    auto* c = o.add_component<eng::Collider>();
    c->set_size(size);
    c->set_trigger(trigger);
    o.add_component<ContactCounter>();
    return *c;
}

void PhysicsFixture::steps(int n) {
    for (int i = 0; i < n; ++i)
        world->frame(eng::Time::fixed_step);
}

} // namespace test

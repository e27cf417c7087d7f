#include "tests/physics/physics_fixture.h"

#include <gtest/gtest.h>

namespace {

struct Lifetime : test::PhysicsFixture {};

TEST_F(Lifetime, ADestroyedBoxStopsTouchingAtOnceAndLeavesAtTheEndOfTheFrame) {
    eng::Collider& doomed = box("Doomed", {-3, 0, 0});
    eng::Collider& other = box("Other", {0, 0, 0});
    steps(1);
    ASSERT_EQ(physics->body_count(), 2u);

    move(doomed, {0, 0, 0});
    world->destroy(doomed.game_object());
    EXPECT_EQ(physics->body_count(), 2u);
    steps(1); // the step comes before the end of the frame; the marked box takes no part
    EXPECT_EQ(counter(other).calls, 0);
    EXPECT_EQ(physics->body_count(), 1u);
}

TEST_F(Lifetime, BoxesOutliveAPhysicsWorldThatGoesFirst) {
    eng::Collider& a = box("A", {0, 0, 0});
    box("B", {0.5f, 0, 0});
    steps(1);
    ASSERT_EQ(counter(a).calls, 1);
    physics.reset();
    world.reset(); // destroy calls reach boxes whose bodies are already gone
}

TEST_F(Lifetime, AWorldWithoutPhysicsLeavesBoxesInert) {
    eng::World bare(types, scenes, assets);
    bare.log().set_echo(false);
    eng::GameObject& o = bare.create_object("Lone");
    o.add_component<eng::Collider>()->set_trigger(true);
    bare.frame(eng::Time::fixed_step);
    EXPECT_EQ(physics->body_count(), 0u);
}

} // namespace

/*
 * Checks that a leaf object's world position, rotation and scale follow a change made higher up in
 * a chain of root, mid and leaf. Each table row makes its change through a callback and gives the
 * placement the leaf should end with. The loop builds a new world for each row, reads the leaf,
 * makes the change, checks who was told of it, and then reads the leaf again.
 */
#include "platform/engine/game_object.h"
#include "tests/support/world_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Keeps a count instead of a flag, so being told twice about one change would show.
struct CountingListener : eng::MoveListener {
    int told = 0;
    void on_moved() override { ++told; }
};

// A child's world placement after a change above it, read once before the change so that a kept
// matrix, rotation or scale would show the old placement. Whoever listens to the child's moves
// is told once, however many changes come before the next read.
TEST(Transform, AKeptWorldMatrixFollowsEveryChangeAboveIt) {
    struct Case {
        const char* change;
        // The objects come in as arguments because the table is built before any world exists, and
        // each row gets new ones.
        std::function<void(eng::GameObject& root, eng::GameObject& mid, eng::GameObject& other)>
            make;
        eng::Vec3 want; // the leaf's world position after the change
        float want_rotation = 0;
        eng::Vec3 want_scale{1, 1, 1};
    } cases[] = {
        {"root moved",
         [](auto& root, auto&, auto&) {
             // The leaf sums the offsets above it: 5 from the root, 1 from mid and its own (0, 1)
             // give (6, 1).
             root.transform().set_local_position({5, 0, 0});
         },
         {6, 1, 0}},
        {"mid placed in the world",
         [](auto&, auto& mid, auto&) {
             mid.transform().set_position({-2, -2, 0});
         },
         {-2, -1, 0}},
        {"root turned",
         [](auto& root, auto&, auto&) { root.transform().set_local_rotation(90); },
         {-1, 1, 0},
         90},
        {"root scaled",
         [](auto& root, auto&, auto&) {
             // Scaling acts on each axis of the offsets below the root: mid's (1, 0) becomes (2,
             // 0) and the leaf's (0, 1) becomes (0, 3), so the leaf stands at (2, 3).
             root.transform().set_local_scale({2, 3, 1});
         },
         {2, 3, 0},
         0,
         {2, 3, 1}},
        {"mid turned by world rotation",
         [](auto&, auto& mid, auto&) { mid.transform().set_rotation(180); },
         {1, -1, 0},
         180},
        {"mid moved under another parent",
         [](auto&, auto& mid, auto& other) { mid.set_parent(&other); },
         {10, 1, 0}},
        {"mid moved under a turned and scaled parent",
         [](auto&, auto& mid, auto& other) {
             // Mid keeps its local (1, 0) under the new parent at (9, 0). Doubled and turned by 90
             // degrees that is (0, 2), so mid stands at (9, 2); the leaf's (0, 1) becomes (-2, 0),
             // which gives (7, 2).
             other.transform().set_local_rotation(90);
             other.transform().set_local_scale({2, 2, 1});
             mid.set_parent(&other);
         },
         {7, 2, 0},
         90,
         {2, 2, 1}},
    };
    for (const Case& c : cases) {
        CountingListener listeners[4]; // more than an object usually has; one leaves again
        test::WorldFixture fx;         // goes first, while they still listen
        eng::World& world = fx.start_empty();
        eng::GameObject& root = world.create_object("Root");
        eng::GameObject& other = world.create_object("Other");
        other.transform().set_local_position({9, 0, 0});
        eng::GameObject& mid = world.create_object("Mid", &root);
        mid.transform().set_local_position({1, 0, 0});
        eng::GameObject& leaf = world.create_object("Leaf", &mid);
        leaf.transform().set_local_position({0, 1, 0});
        ASSERT_NEAR(leaf.transform().position().x, 1, 1e-5f);
        ASSERT_EQ(leaf.transform().rotation(), 0);
        ASSERT_EQ(leaf.transform().lossy_scale(), (eng::Vec3{1, 1, 1}));
        // Taken after the first reads, so those reads cannot account for the higher number
        // expected at the end.
        std::uint64_t version = leaf.transform().version();
        for (CountingListener& l : listeners)
            leaf.transform().add_move_listener(l);
        // Takes one out of the middle, so the listeners on both sides of it must still be told.
        leaf.transform().remove_move_listener(listeners[1]);
        c.make(root, mid, other);
        // Checked before the leaf is read again: the change itself has to tell the listeners, not
        // the next read.
        for (int i : {0, 2, 3})
            EXPECT_EQ(listeners[i].told, 1) << c.change << ", listener " << i;
        EXPECT_EQ(listeners[1].told, 0) << c.change;
        eng::Vec3 p = leaf.transform().position();
        EXPECT_NEAR(p.x, c.want.x, 1e-4f) << c.change;
        EXPECT_NEAR(p.y, c.want.y, 1e-4f) << c.change;
        EXPECT_NEAR(leaf.transform().rotation(), c.want_rotation, 1e-4f) << c.change;
        eng::Vec3 s = leaf.transform().lossy_scale();
        EXPECT_NEAR(s.x, c.want_scale.x, 1e-5f) << c.change;
        EXPECT_NEAR(s.y, c.want_scale.y, 1e-5f) << c.change;
        EXPECT_GT(leaf.transform().version(), version) << c.change;
    }
}

} // namespace

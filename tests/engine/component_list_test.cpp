#include "tests/engine/probe.h"
#include "tests/support/world_fixture.h"

#include <gtest/gtest.h>

namespace {

using test::Probe;

// A kind of Probe: a list of Probes holds it too.
class LoudProbe : public Probe {
  public:
    static void describe(eng::TypeBuilder<LoudProbe>&) {}
};

class Other : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<Other>&) {}
};

struct ComponentLists : ::testing::Test {
    test::WorldFixture fx;

    void SetUp() override {
        fx.types.add<Probe>("Probe");
        fx.types.add<LoudProbe>("LoudProbe");
        fx.types.add<Other>("Other");
        fx.start_empty();
    }
    // What a walk over every live object, component by component, finds.
    std::vector<Probe*> walked() const {
        std::vector<Probe*> out;
        for (eng::GameObject* o : fx.world->objects())
            for (auto& c : o->components())
                if (auto* p = dynamic_cast<Probe*>(c.get())) out.push_back(p);
        return out;
    }
    // The list, less what is being destroyed (which stays until the end of the frame).
    std::vector<Probe*> listed() const {
        std::vector<Probe*> out;
        for (Probe* p : fx.world->components_of<Probe>())
            if (!p->game_object().destroyed()) out.push_back(p);
        return out;
    }
};

TEST_F(ComponentLists, StayInSceneOrderThroughEveryChange) {
    eng::World& w = *fx.world;
    eng::GameObject& a = w.create_object("A");
    a.add_component<Probe>();
    eng::GameObject& b = w.create_object("B", &a);
    b.add_component<Other>();
    b.add_component<LoudProbe>();
    fx.frames(1);
    EXPECT_EQ(listed(), walked()) << "asked for after the objects were made";
    ASSERT_EQ(listed().size(), 2u);

    eng::GameObject& c = w.create_object("C");
    c.add_component<Probe>();
    a.add_component<LoudProbe>(); // an older object: before B's and C's
    EXPECT_EQ(listed(), walked()) << "made in the frame, and added to an older object";
    fx.frames(1);
    EXPECT_EQ(listed(), walked()) << "after the frame";

    w.destroy(a); // and B with it
    EXPECT_EQ(listed(), walked()) << "destroyed, within the frame";
    EXPECT_EQ(w.components_of<Probe>().size(), 4u) << "freed only at the end of the frame";
    fx.frames(1);
    EXPECT_EQ(w.components_of<Probe>().size(), 1u);
    EXPECT_EQ(listed(), walked());
    EXPECT_TRUE(w.components_of<Other>().empty());
}

} // namespace

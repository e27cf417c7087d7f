/*
 * Checks that references between objects read their target while it lives and read empty once its
 * destruction is requested. A scene wires one component to a second object through single
 * references, a list and a wired call, and the fixture starts that scene before each test. The
 * tests destroy the second object, put a new one under its name, and look at the references
 * directly, as written JSON and through the call.
 */
#include "platform/engine/ref.h"
#include "tests/support/world_fixture.h"

#include <gtest/gtest.h>

namespace {

// Holds every kind of reference a component may have to another object, and counts the wired
// calls that reach it.
class Holder : public eng::Component {
  public:
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::Transform> place;
    eng::Ref<Holder> peer;
    std::vector<eng::Ref<eng::GameObject>> many;
    eng::CallList onTap;
    // Raised by Hit, so a test can tell which Holder a wired call reached.
    int hits = 0;

    // The JSON in SetUp uses these names as field keys and as the call's method, so both must
    // change together.
    static void describe(eng::TypeBuilder<Holder>& t) {
        t.field("target", &Holder::target)
            .optional("the test's files leave it empty where they do not wire it")
            .field("place", &Holder::place)
            .optional("the test's files leave it empty where they do not wire it")
            .field("peer", &Holder::peer)
            .optional("the test's files leave it empty where they do not wire it")
            .field("many", &Holder::many)
            .field("onTap", &Holder::onTap)
            .method("Hit", &Holder::Hit);
    }
    void Hit() { hits += 1; }
};

struct References : ::testing::Test {
    test::WorldFixture fx;
    eng::World* w = nullptr;

    void SetUp() override {
        fx.types.add<Holder>("Holder");
        fx.scenes.add_scene("refs.json", eng::Json::parse(R"({"objects": [
            {"name": "Keeper", "components": [{"type": "Holder", "fields": {
                "target": "Doomed", "place": "Doomed", "peer": "Doomed", "many": ["Doomed", "Kept"],
                "onTap": [{"target": "Doomed", "component": "Holder", "method": "Hit"}]}}]},
            {"name": "Doomed", "components": [{"type": "Holder"}]},
            {"name": "Kept"}]})"));
        w = &fx.start();
        fx.frames(1);
    }
    Holder& keeper() { return *w->find("Keeper")->get_component<Holder>(); }
    // Goes through the type's field table instead of the member, so it gives the JSON form: the
    // target's path while it lives, null once it is gone.
    eng::Json dumped(const std::string& field) {
        return keeper().type().field(field)->write(keeper());
    }
};

TEST_F(References, ReadTheirTargetWhileItLives) {
    Holder& k = keeper();
    eng::GameObject* doomed = w->find("Doomed");
    EXPECT_EQ(k.target.get(), doomed);
    EXPECT_EQ(k.place.get(), &doomed->transform());
    EXPECT_EQ(k.peer.get(), doomed->get_component<Holder>());
    EXPECT_EQ(dumped("target"), "Doomed");
    k.onTap.invoke();
    EXPECT_EQ(k.peer->hits, 1);
}

TEST_F(References, ReadEmptyFromTheDestroyRequestAndAfterTheObjectIsGone) {
    Holder& k = keeper();
    eng::Ref<eng::GameObject> kept = w->find("Kept");
    w->destroy(*w->find("Doomed"));
    EXPECT_FALSE(k.target); // absent at once, as lookups treat it
    fx.frames(1);           // freed at the end of that frame
    // A new object may take the freed slot; the old references must not name it.
    eng::GameObject& fresh = w->create_object("Doomed");
    // The new object has the old name and a Holder too, so a call that looked its target up again
    // by name would raise these hits.
    fresh.add_component<Holder>();
    fx.frames(1);
    EXPECT_EQ(k.target, nullptr);
    EXPECT_EQ(k.place.get(), nullptr);
    EXPECT_EQ(k.peer.get(), nullptr);
    EXPECT_EQ(k.many[0], nullptr);
    EXPECT_EQ(k.many[1], kept);
    EXPECT_EQ(dumped("target"), nullptr);
    // A lost reference is written as null and keeps its place, so "Kept" stays at index 1.
    EXPECT_EQ(dumped("many"), eng::Json::parse(R"([null, "Kept"])"));
    k.onTap.invoke(); // reaches nothing, and reads no freed memory
    EXPECT_EQ(fresh.get_component<Holder>()->hits, 0);
    EXPECT_EQ(dumped("onTap")[0]["target"], nullptr);
}

TEST_F(References, ConvertAndCompareAsPointersDo) {
    eng::GameObject* doomed = w->find("Doomed");
    eng::Ref<Holder> holder = doomed->get_component<Holder>();
    // The converted reference follows the object by itself: it reads empty after the destroy
    // below.
    eng::Ref<eng::Component> as_component = holder;
    EXPECT_EQ(as_component.get(), holder.get());
    EXPECT_TRUE(eng::Ref<eng::GameObject>(doomed) == keeper().target);
    EXPECT_TRUE(eng::Ref<eng::GameObject>() == nullptr);
    EXPECT_TRUE(keeper().target != nullptr);
    w->destroy(*doomed);
    EXPECT_EQ(as_component, nullptr);
    EXPECT_TRUE(eng::Ref<eng::GameObject>() == keeper().target); // gone equals empty
}

} // namespace

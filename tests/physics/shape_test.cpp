/*
 * Checks where a box really lies once rotation, scale, size and offset are applied, and how its
 * values are read from scene data. The rotation and scale suites measure this by touch: a small
 * probe stands where it is reached only if the box has the right shape, and its contact count
 * gives the answer. Other tests look at the computed bounds, at fields loaded from a scene, and at
 * a box size read from a parsed template with no world at all.
 */
#include "platform/physics/template_box.h"
#include "tests/physics/physics_fixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The bar's own turn and its parent's are separate fields, so a case can show that either one
// alone turns the box.
struct RotationCase {
    const char* name;
    float rotation; // of the long bar's own object
    float parent_rotation;
    eng::Vec3 probe; // where the small box stands
    bool touches;
};

struct Rotation : test::PhysicsFixture, ::testing::WithParamInterface<RotationCase> {};

// A bar 4 long and 0.2 thick through the origin; the probe stands either on the bar's line at
// 30 degrees or on the x axis, 1.5 out. Each touches only one way round.
TEST_P(Rotation, TheBoxTurnsWithItsObject) {
    const RotationCase& rc = GetParam();
    eng::GameObject& parent = world->create_object("Parent");
    parent.transform().set_local_rotation(rc.parent_rotation);
    // The bar and its parent both sit at the origin, so the parent's turn changes the bar's
    // direction but not its place.
    eng::Collider& bar = box("Bar", {0, 0, 0}, {4, 0.2f}, true, &parent);
    bar.transform().set_local_rotation(rc.rotation);
    eng::Collider& probe = box("Probe", rc.probe, {0.2f, 0.2f});
    steps(2);
    EXPECT_EQ(counter(probe).calls, rc.touches ? 1 : 0);
    EXPECT_EQ(counter(bar).calls, rc.touches ? 1 : 0);
}

// 1.5 times the cosine and sine of 30 degrees. The probe's lower edge is at y = 0.65, well above a
// flat bar, whose top is at 0.1.
const eng::Vec3 on_the_30_degree_line{1.299f, 0.75f, 0};
// The middle line of a bar turned by 30 degrees passes 0.75 from this point (1.5 times the sine of
// 30), much more than the bar's half thickness of 0.1 and the probe's size can bridge.
const eng::Vec3 on_the_x_axis{1.5f, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Physics, Rotation,
    ::testing::Values(
        RotationCase{"FlatBarMissesTheRaisedProbe", 0, 0, on_the_30_degree_line, false},
        RotationCase{"TurnedBarMeetsTheRaisedProbe", 30, 0, on_the_30_degree_line, true},
        RotationCase{"FlatBarMeetsTheProbeOnTheAxis", 0, 0, on_the_x_axis, true},
        // Inside the turned bar's bounding rectangle, but off the bar itself.
        RotationCase{"TurnedBarMissesTheProbeOnTheAxis", 30, 0, on_the_x_axis, false},
        RotationCase{"TurnedParentTurnsTheBar", 0, 30, on_the_30_degree_line, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
    const char* name;
    eng::Vec3 scale;
    eng::Vec3 parent_scale;
    eng::Vec2 offset;
    bool touches;
};

struct Scale : test::PhysicsFixture, ::testing::WithParamInterface<ScaleCase> {};

// A unit box at the origin and a small probe at x = 1.2: they meet only once the box reaches
// past x = 1.1. The change comes after the first step, so the body is refitted, not made anew.
TEST_P(Scale, TheBoxIsItsSizeTimesTheObjectsScaleAndMovesWithItsOffset) {
    const ScaleCase& sc = GetParam();
    eng::GameObject& parent = world->create_object("Parent");
    eng::Collider& unit = box("Unit", {0, 0, 0}, {1, 1}, true, &parent);
    eng::Collider& probe = box("Probe", {1.2f, 0, 0}, {0.2f, 0.2f});
    steps(1);
    // Makes sure the box is clear to begin with: its right edge is at 0.5 and the probe's left
    // edge at 1.1.
    ASSERT_EQ(counter(probe).calls, 0);

    parent.transform().set_local_scale(sc.parent_scale);
    unit.transform().set_local_scale(sc.scale);
    unit.set_offset(sc.offset);
    steps(2);
    EXPECT_EQ(counter(probe).calls, sc.touches ? 1 : 0);
    // The bounds must agree with the physics. They can be compared this way because nothing is
    // turned here, so each bounding rectangle is the box itself.
    EXPECT_EQ(unit.world_bounds().overlaps(probe.world_bounds()), sc.touches);
}

// Half the scaled width, moved by the scaled offset, decides each case. Width 3 reaches 1.5 and
// touches; 2.19 reaches 1.095 and stops short of 1.1. Offset 0.6 at scale 2 puts the centre at
// 1.2, so the box spans 0.2 to 2.2, while scale -2 puts it at -1.2, on the far side.
INSTANTIATE_TEST_SUITE_P(
    Physics, Scale,
    ::testing::Values(ScaleCase{"Unscaled", {1, 1, 1}, {1, 1, 1}, {0, 0}, false},
                      ScaleCase{"WidenedAlongX", {3, 1, 1}, {1, 1, 1}, {0, 0}, true},
                      ScaleCase{"MirroredAndWidened", {-3, 1, 1}, {1, 1, 1}, {0, 0}, true},
                      ScaleCase{"WidenedByTheParent", {1, 1, 1}, {3, 1, 1}, {0, 0}, true},
                      // Boxes have no skin: a gap of 0.005 is a miss.
                      ScaleCase{"JustShortOfTheProbe", {2.19f, 1, 1}, {1, 1, 1}, {0, 0}, false},
                      ScaleCase{"StretchedAlongYOnly", {1, 3, 1}, {1, 1, 1}, {0, 0}, false},
                      ScaleCase{"Offset", {1, 1, 1}, {1, 1, 1}, {1.2f, 0}, true},
                      ScaleCase{"OffsetScaledWithTheObject", {2, 1, 1}, {1, 1, 1}, {0.6f, 0}, true},
                      ScaleCase{"OffsetMirroredAway", {-2, 1, 1}, {1, 1, 1}, {0.6f, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Shapes : test::PhysicsFixture {};

// Changes the box at every step while it keeps overlapping the other one, through both scale and
// size, and expects the touch to carry on through each refit.
TEST_F(Shapes, ResizingWhileTouchingIsNotANewTouch) {
    eng::Collider& grower = box("Grower", {0, 0, 0});
    eng::Collider& other = box("Other", {0.8f, 0, 0});
    steps(1);
    ASSERT_EQ(counter(other).calls, 1);
    for (int i = 1; i <= 5; ++i) {
        // By the last round the scale is 2 and the size 1 by 1.5, so the box is 2 wide and 1.5
        // high. It grows each time and does not let go of the other box.
        grower.transform().set_local_scale({1.0f + 0.2f * i, 1, 1});
        grower.set_size({1, 1.0f + 0.1f * i});
        steps(1);
    }
    EXPECT_EQ(counter(other).calls, 1);

    // The scale of 2 along x is still in force, so this box is 0.4 wide and ends at 0.2, short of
    // the other's left edge at 0.3. The step that follows is needed for the touch to end.
    grower.set_size({0.2f, 0.2f}); // shrunk clear of the other box, then back
    steps(1);
    grower.set_size({1, 1});
    steps(1);
    EXPECT_EQ(counter(other).calls, 2);
}

TEST_F(Shapes, WorldBoundsFollowPositionRotationScaleAndOffset) {
    eng::Collider& c = box("C", {10, 5, 0}, {2, 1});
    c.set_offset({1, 0});
    c.transform().set_local_scale({2, 1, 1});
    c.transform().set_local_rotation(90);
    // Offset (1,0) scaled to (2,0) and turned to (0,2); the 4 x 1 box stands upright there.
    eng::WorldBounds b = c.world_bounds();
    // The box's centre is at (10, 7), and upright it reaches 0.5 to each side and 2 up and down.
    EXPECT_NEAR(b.min.x, 9.5f, 1e-4f);
    EXPECT_NEAR(b.max.x, 10.5f, 1e-4f);
    EXPECT_NEAR(b.min.y, 5.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 9.0f, 1e-4f);
    // The world size includes the scale but not the turn: it stays 4 by 1 although the bounds are
    // 1 wide and 4 high. The size that was set is left as it was.
    EXPECT_EQ(c.world_size(), (eng::Vec2{4, 1}));
    EXPECT_EQ(c.size(), (eng::Vec2{2, 1}));
}

TEST_F(Shapes, SceneFieldsFillTheBox) {
    // One object gives every field and the other none, so the second shows the defaults: a 1 by 1
    // box, no offset, not a trigger.
    scenes.add_scene("boxes.json", eng::Json::parse(R"({"objects":[
        {"name":"Segment","components":[{"type":"BoxCollider2D",
          "fields":{"size":[5.5,32],"offset":[0.25,-1],"isTrigger":true}}]},
        {"name":"Plain","components":[{"type":"BoxCollider2D","fields":{}}]}]})"));
    scenes.validate(types, assets);
    world->load_scene(0);
    world->frame(eng::Time::fixed_step);

    auto* segment = world->find("Segment")->get_component<eng::Collider>();
    EXPECT_EQ(segment->size(), (eng::Vec2{5.5f, 32}));
    EXPECT_EQ(segment->offset(), (eng::Vec2{0.25f, -1}));
    EXPECT_TRUE(segment->is_trigger());
    auto* plain = world->find("Plain")->get_component<eng::Collider>();
    EXPECT_EQ(plain->size(), (eng::Vec2{1, 1}));
    EXPECT_EQ(plain->offset(), (eng::Vec2{0, 0}));
    EXPECT_FALSE(plain->is_trigger());
    // The plain box is not a trigger, yet it has a body as well.
    EXPECT_EQ(physics->body_count(), 2u);
}

} // namespace

namespace {

// The objects are the text of a JSON array, which the test wraps into a whole scene. An empty size
// means that no box is to be found.
struct TemplateCase {
    const char* name;
    const char* objects;
    std::optional<eng::Vec2> size;
};

struct TemplateBox : ::testing::TestWithParam<TemplateCase> {};

// Works on parsed scene data alone: no world is created and no object is made from the template.
TEST_P(TemplateBox, IsReadFromTheRootObjectWithoutMakingACopy) {
    const TemplateCase& tc = GetParam();
    eng::SceneData tmpl = eng::parse_scene(
        "segment.json", eng::Json::parse(std::string(R"({"objects":)") + tc.objects + "}"));
    EXPECT_EQ(eng::template_box_size(tmpl), tc.size);
}

// A box without fields counts with the default size of 1 by 1, which is different from having no
// box. A box on a child does not stand in for one on the root, and an empty list gives no size
// instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Physics, TemplateBox,
    ::testing::Values(TemplateCase{"SizeGiven",
                                   R"([{"name":"Seg","components":[{"type":"BoxCollider2D",
                          "fields":{"size":[5.5,32]}}]}])",
                                   eng::Vec2{5.5f, 32}},
                      TemplateCase{"SizeLeftAtItsDefault",
                                   R"([{"name":"Seg","components":[{"type":"BoxCollider2D"}]}])",
                                   eng::Vec2{1, 1}},
                      TemplateCase{"BoxOnlyOnAChild",
                                   R"([{"name":"Seg"},{"name":"Kid","parent":"Seg","components":[
                          {"type":"BoxCollider2D","fields":{"size":[2,2]}}]}])",
                                   std::nullopt},
                      TemplateCase{"NoObjects", "[]", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

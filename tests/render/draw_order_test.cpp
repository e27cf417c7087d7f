/*
 * Checks the back to front list of sprites that a draw order builds from a world. A table of small
 * scenes covers the sorting rules: layer first, then order, then place in the scene, with a
 * sorting group standing as one unit among its neighbours. Another test covers sprites that must
 * be left out. The last one keeps a single draw order through a chain of changes and compares it
 * after each step with one built from nothing.
 */
#include "platform/render/draw_order.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "tests/render/render_fixture.h"

#include <algorithm>

namespace {

using render_test::RenderFixture;

// One scene object of a case: a sprite or a sorting group, on a layer at an order.
struct Item {
    const char* name;
    const char* layer;
    int order;
    bool group = false;
    // A path from the root with slashes between names, as in Outer/Inner.
    const char* parent = "";
};

struct Case {
    const char* name;
    std::vector<Item> items;
    // Groups have no picture of their own, so they show up here just through the place of their
    // sprites.
    std::vector<std::string> expected; // sprite names, back to front
};

// From back to front: a later name draws over an earlier one, whatever the orders are.
const std::vector<std::string> layers = {"Background", "Default", "Foreground"};

// In a group, a sprite's layer and order count against its siblings and not against the world
// outside. In NestedGroupsSortInsideTheirParentGroup, Loose at -1 comes before Outer at 0. Inside
// Outer, Inner at -5 comes before OuterSprite at 0, so InnerSprite is drawn before OuterSprite in
// spite of its own order of 99.
const Case cases[] = {
    {"LayerBeforeOrder",
     {{"A", "Foreground", -5}, {"B", "Default", 10}, {"C", "Background", 100}},
     {"C", "B", "A"}},
    {"OrderWithinALayerThenSceneOrder",
     {{"A", "Default", 2}, {"B", "Default", 1}, {"C", "Default", 1}},
     {"B", "C", "A"}},
    {"UnknownLayerSortsAsDefault",
     {{"A", "Nowhere", 1}, {"B", "Default", 0}, {"C", "Default", 2}, {"D", "Background", 9}},
     {"D", "B", "A", "C"}},
    {"GroupSortsAsOneUnit",
     {{"L1", "Default", -1},
      {"G", "Default", 0, true},
      {"Hi", "Default", 100, false, "G"},
      {"Lo", "Default", -100, false, "G"},
      {"L2", "Default", 1}},
     {"L1", "Lo", "Hi", "L2"}},
    {"GroupLayerOutranksItsSpritesLayers",
     {{"G", "Background", 0, true}, {"In", "Foreground", 50, false, "G"}, {"Out", "Default", -50}},
     {"In", "Out"}},
    {"GroupInFrontAtOrderOne",
     {{"Player", "Default", 0},
      {"Yeti", "Default", 1, true},
      {"Body", "Default", -2, false, "Yeti"},
      {"Arm", "Default", 3, false, "Yeti"}},
     {"Player", "Body", "Arm"}},
    {"GroupBehindAtOrderMinusThree",
     {{"Player", "Default", 0},
      {"Yeti", "Default", -3, true},
      {"Body", "Default", -2, false, "Yeti"},
      {"Arm", "Default", 3, false, "Yeti"}},
     {"Body", "Arm", "Player"}},
    {"NestedGroupsSortInsideTheirParentGroup",
     {{"Outer", "Default", 0, true},
      {"Inner", "Default", -5, true, "Outer"},
      {"InnerSprite", "Default", 99, false, "Outer/Inner"},
      {"OuterSprite", "Default", 0, false, "Outer"},
      {"Loose", "Default", -1}},
     {"Loose", "InnerSprite", "OuterSprite"}},
};

// The parameter is an index into cases.
struct DrawOrder : RenderFixture, ::testing::WithParamInterface<int> {};

TEST_P(DrawOrder, BackToFront) {
    const Case& c = cases[GetParam()];
    std::vector<eng::Json> objects;
    for (const Item& it : c.items) {
        eng::Json comp = {{"type", it.group ? "SortingGroup" : "SpriteRenderer"},
                          {"fields", {{"sortingLayerName", it.layer}, {"sortingOrder", it.order}}}};
        // A renderer without a sprite is left out of the order, so each sprite item needs some
        // picture; which one makes no difference here.
        if (!it.group) comp["fields"]["sprite"] = "red";
        eng::Json o = {{"name", it.name}, {"components", {comp}}};
        if (*it.parent) o["parent"] = it.parent;
        objects.push_back(o);
    }
    load(objects);
    std::vector<std::string> got;
    eng::DrawOrder order;
    for (eng::SpriteRenderer* s : order.update(*fx.world, eng::SortingLayers(layers)))
        got.push_back(s->game_object().name());
    EXPECT_EQ(got, c.expected);
}

// The range follows the size of the table, so a new row runs without further changes. Its name
// becomes part of the test's name, so it must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Render, DrawOrder, ::testing::Range(0, int(std::size(cases))),
                         [](const auto& info) { return std::string(cases[info.param].name); });

struct RenderDrawOrderFilter : RenderFixture {};

TEST_F(RenderDrawOrderFilter, LeavesOutWhatIsNotDrawn) {
    load({{{"name", "Off"},
           {"active", false},
           {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "red"}}}}}}},
          {{"name", "Empty"}, {"components", {{{"type", "SpriteRenderer"}}}}},
          {{"name", "Disabled"},
           {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "red"}}}}}}},
          {{"name", "Shown"},
           {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "red"}}}}}}}});
    // This switches off the component while its object stays active, unlike Off, where the whole
    // object is inactive.
    component<eng::SpriteRenderer>("Disabled").set_enabled(false);
    auto order = eng::DrawOrder().update(*fx.world, eng::SortingLayers());
    // Stops the test here if the count is wrong, before order[0] is read.
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0]->game_object().name(), "Shown");
}

// The order is kept from one update to the next; after every change it must be the order a
// fresh sort gives: orders turned round, groups switched, sprites switched off and on, made and
// destroyed, a component added to an older object.
struct RenderDrawOrderKept : RenderFixture {
    eng::SortingLayers sorting{layers};
    // Lives through the whole test, so that an update starts from the result of the one before.
    eng::DrawOrder kept;

    // Compares pointers, not names, so two sprites on one object count as different. Both updates
    // see the same world with no frame run in between.
    std::vector<eng::SpriteRenderer*> expect_as_fresh(const char* after) {
        SCOPED_TRACE(after);
        auto got = kept.update(*fx.world, sorting);
        EXPECT_EQ(got, eng::DrawOrder().update(*fx.world, sorting));
        return got;
    }
};

// The orders i % 4 put three sprites on each of 0 to 3, so ties are there from the start. The
// group at 2 ties with S2, S6 and S10, and its own sprites have orders 5, 4 and 3, the reverse of
// their scene order.
TEST_F(RenderDrawOrderKept, FollowsEveryChangeAsAFreshSortWould) {
    std::vector<eng::Json> objects;
    for (int i = 0; i < 12; ++i)
        objects.push_back({{"name", "S" + std::to_string(i)},
                           {"components",
                            {{{"type", "SpriteRenderer"},
                              {"fields", {{"sprite", "red"}, {"sortingOrder", i % 4}}}}}}});
    objects.push_back(
        {{"name", "G"},
         {"components", {{{"type", "SortingGroup"}, {"fields", {{"sortingOrder", 2}}}}}}});
    for (int i = 0; i < 3; ++i)
        objects.push_back({{"name", "In" + std::to_string(i)},
                           {"parent", "G"},
                           {"components",
                            {{{"type", "SpriteRenderer"},
                              {"fields", {{"sprite", "red"}, {"sortingOrder", 5 - i}}}}}}});
    load(objects);
    expect_as_fresh("the first update");
    expect_as_fresh("an update with nothing changed");

    // S0 gets 11 and S11 gets 0. This breaks the ties and leaves the kept order almost fully
    // reversed.
    for (int i = 0; i < 12; ++i)
        component<eng::SpriteRenderer>("S" + std::to_string(i)).sortingOrder = 11 - i;
    expect_as_fresh("every order turned round");

    component<eng::SpriteRenderer>("S3").sortingLayerName = "Foreground";
    component<eng::SortingGroup>("G").sortingOrder = -1;
    expect_as_fresh("a layer and a group moved");

    component<eng::SortingGroup>("G").set_enabled(false);
    expect_as_fresh("the group switched off");

    fx.world->find("S5")->set_active(false);
    component<eng::SpriteRenderer>("S7").set_enabled(false);
    expect_as_fresh("sprites switched off");

    // S5 is inactive now, so it is looked up with find_any in place of find. S7 is not switched on
    // again and stays out for the rest of the test.
    fx.world->find_any("S5")->set_active(true);
    component<eng::SortingGroup>("G").set_enabled(true);
    expect_as_fresh("switched on again");

    // No frame runs between the destruction and the next update, so the kept order has to drop S2
    // by itself.
    fx.world->destroy(*fx.world->find("S2"));
    eng::GameObject& made = fx.world->create_object("Made");
    auto* fresh = made.add_component<eng::SpriteRenderer>();
    fresh->sprite = fx.assets.sprite("red");
    fresh->sortingOrder = 4;
    expect_as_fresh("one destroyed and one made");

    // Tied with S0's own sprite: the one added later draws later on the same object.
    auto* second = fx.world->find("S0")->add_component<eng::SpriteRenderer>();
    second->sprite = fx.assets.sprite("red");
    // S0 has order 11, the highest on its layer, and S3 lies on Foreground above it. An element
    // therefore follows S0 in the list even before the second sprite is counted.
    second->sortingOrder = component<eng::SpriteRenderer>("S0").sortingOrder;
    auto got = expect_as_fresh("a second sprite on an older object");
    auto first = std::find(got.begin(), got.end(), &component<eng::SpriteRenderer>("S0"));
    // Has to pass before first + 1 is formed, which is not allowed on the end iterator.
    ASSERT_NE(first, got.end());
    ASSERT_NE(first + 1, got.end());
    EXPECT_EQ(*(first + 1), second);
    // S7 is still switched off and takes one more away: 12 + 3 - S2 - S7 + 2 = 15.
    EXPECT_EQ(got.size(), 15u); // 12 + 3 in the group, less S2, plus Made and the second
}

} // namespace

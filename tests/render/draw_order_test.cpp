#include "platform/render/draw_order.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "tests/render/render_fixture.h"

namespace {

using render_test::RenderFixture;

// One scene object of a case: a sprite or a sorting group, on a layer at an order.
struct Item {
    const char* name;
    const char* layer;
    int order;
    bool group = false;
    const char* parent = "";
};

struct Case {
    const char* name;
    std::vector<Item> items;
    std::vector<std::string> expected; // sprite names, back to front
};

const std::vector<std::string> layers = {"Background", "Default", "Foreground"};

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

struct DrawOrder : RenderFixture, ::testing::WithParamInterface<int> {};

TEST_P(DrawOrder, BackToFront) {
    const Case& c = cases[GetParam()];
    std::vector<eng::Json> objects;
    for (const Item& it : c.items) {
        eng::Json comp = {{"type", it.group ? "SortingGroup" : "SpriteRenderer"},
                          {"fields", {{"sortingLayerName", it.layer}, {"sortingOrder", it.order}}}};
        if (!it.group) comp["fields"]["sprite"] = "red";
        eng::Json o = {{"name", it.name}, {"components", {comp}}};
        if (*it.parent) o["parent"] = it.parent;
        objects.push_back(o);
    }
    load(objects);
    std::vector<std::string> got;
    for (eng::SpriteRenderer* s : eng::draw_order(*fx.world, eng::SortingLayers(layers)))
        got.push_back(s->game_object().name());
    EXPECT_EQ(got, c.expected);
}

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
    component<eng::SpriteRenderer>("Disabled").set_enabled(false);
    auto order = eng::draw_order(*fx.world, eng::SortingLayers());
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0]->game_object().name(), "Shown");
}

} // namespace

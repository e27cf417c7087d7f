#include "platform/render/sprite_renderer.h"
#include "tests/core/run_fixture.h"
#include "world/drop_shadow.h"
#include "world/wrap_screen.h"

#include <gtest/gtest.h>

namespace {

// Half the view height 5 on a 540 x 960 screen: the edges lie at x = -2.8125 and x = 2.8125, and
// with the buffer of 1 an object may go to -3.8125 and 3.8125.
const char* wrap_scene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"name": "Thing", "components": [{"type": "WrapScreen"}]}
]})";

struct WrapCase {
    float from, to;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, ComesBackPastTheRightEdgeOrIsPutBackJustInsideIt) {
    test::RunFixture fx;
    eng::World& w = fx.start_run(wrap_scene);
    eng::Transform& t = w.find("Thing")->transform();
    t.set_position({GetParam().from, 1.5f, 0.25f});
    fx.frames(3); // a few physics steps: one moves it at most once, the next leave it
    EXPECT_NEAR(t.position().x, GetParam().to, 1e-4);
    EXPECT_FLOAT_EQ(t.position().y, 1.5f);
    EXPECT_FLOAT_EQ(t.position().z, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Edges, Wrap,
                         ::testing::Values(WrapCase{-3.9f, 3.8125f}, WrapCase{3.9f, 1.8125f},
                                           WrapCase{-3.8125f, -3.8125f}, WrapCase{3.8125f, 3.8125f},
                                           WrapCase{0, 0}));

const char* shadow_scene = R"({"objects": [
  {"name": "Owner", "position": [1, 2], "rotation": 90, "components": [
    {"type": "SpriteRenderer", "fields": {"sprite": "star", "sortingLayerName": "Items", "sortingOrder": 5, "size": [0.5, 0.5]}},
    {"type": "DropShadow", "fields": {"Material": "shadow"}}]}
]})";

TEST(DropShadow, DrawsACopyJustBehindAndOffsetInTheOwnersAxesAndFollowsTheOffset) {
    test::RunFixture fx;
    fx.assets.scan_sprites(eng::data_root() / "assets" / "sprites");
    eng::World& w = fx.start_run(shadow_scene);
    fx.frames(1);
    eng::GameObject* owner = w.find("Owner");
    eng::GameObject* shadow = owner->find_child("Shadow");
    ASSERT_NE(shadow, nullptr);
    auto* mine = owner->get_component<eng::SpriteRenderer>();
    auto* copy = shadow->get_component<eng::SpriteRenderer>();
    EXPECT_EQ(copy->sprite, mine->sprite);
    EXPECT_EQ(copy->material, "shadow");
    EXPECT_EQ(copy->sortingLayerName, "Items");
    EXPECT_EQ(copy->sortingOrder, 4);
    EXPECT_EQ(copy->size, mine->size);
    // Turned a quarter with its owner: 0.1 left and below in the owner's axes.
    eng::Vec3 p = shadow->transform().position();
    EXPECT_NEAR(p.x, 1 + 0.1f, 1e-4);
    EXPECT_NEAR(p.y, 2 - 0.1f, 1e-4);

    owner->get_component<dw::DropShadow>()->shadow_offset = {0.3f, 0, 0};
    fx.frames(1);
    EXPECT_NEAR(shadow->transform().local_position().x, 0.3f, 1e-6);
    // The picture is copied once.
    mine->sprite = w.assets().sprite("donut");
    fx.frames(1);
    EXPECT_EQ(copy->sprite, w.assets().sprite("star"));
    EXPECT_EQ(owner->children().size(), 1u);
}

} // namespace

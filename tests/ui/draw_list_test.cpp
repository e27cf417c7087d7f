/*
 * Loads a small screen from JSON, collects it into a draw list and checks the items' order,
 * rectangles, colours and texts. A collection reads the world as it stands at that moment, so the
 * later tests change a component or hold the pointer down, collect again and compare. Items are
 * looked up by index, so adding, removing or moving an object in the scene shifts the numbers the
 * tests expect.
 */
#include "platform/engine/assets.h"
#include "platform/ui/collect_ui.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_text.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace ui_test;
using eng::UiDraw;
using Kind = eng::UiDraw::Kind;

Json widget(const char* type, Json fields) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

// A small screen: a backdrop, a card whose title is written last in the file but belongs to the
// card, an icon, two energy bars, a switched-off picture, an empty text and a button.
struct UiDrawList : UiFixture {
    void SetUp() override {
        // The sprite is registered before the load, because the Icon object refers to it by name.
        UiFixture::SetUp();
        fx.assets.add_sprite({"icon", "icon.svg", 64, 32});
        load({
            object("Back", {stretched(), widget("Image", {{"color", {0.1, 0.2, 0.3}}})}),
            object("Card", {rect_at(20, 20, 200, 100), widget("Image", {{"cornerRadius", 16}})}),
            object("Icon", {rect_at(300, 20, 64, 32),
                            widget("Image", {{"sprite", "icon"}, {"preserveAspect", true}})}),
            object("Energy", {rect_at(20, 200, 300, 30),
                              widget("Slider", {{"value", 70.0 / 60.0}, {"cornerRadius", 8}})}),
            object("Half", {rect_at(20, 250, 300, 30), widget("Slider", {{"value", 0.25}})}),
            object("Hidden", {stretched(), widget("Image", Json::object())}, "", false),
            object("Blank", {stretched(), widget("Text", {{"text", ""}})}),
            object("Play", {rect_at(100, 600, 200, 80), widget("Image", {{"color", {1, 0.5, 0.5}}}),
                            widget("Button", {{"pressedColor", {0.5, 0.5, 0.5}}})}),
            object(
                "Title",
                {stretched(),
                 widget("Text", {{"text", "Score 12"}, {"fontSize", 40}, {"alignment", "left"}})},
                "Card"),
        });
    }
    // Starts from an empty list on each call, so two collections in one test never add up.
    eng::UiDrawList collect() {
        eng::UiDrawList list;
        eng::collect_ui(world(), list);
        return list;
    }
};

// Compares the numbers one by one with float tolerance, so a failure names the side that is off.
void expect_item(const UiDraw& d, Kind kind, eng::ScreenRect r) {
    EXPECT_EQ(d.kind, kind);
    EXPECT_FLOAT_EQ(d.rect.x, r.x);
    EXPECT_FLOAT_EQ(d.rect.y, r.y);
    EXPECT_FLOAT_EQ(d.rect.w, r.w);
    EXPECT_FLOAT_EQ(d.rect.h, r.h);
}

TEST_F(UiDrawList, ItemsComeBackToFrontWithChildrenRightAfterTheirParent) {
    eng::UiDrawList list = collect();
    // Back, Card, Title, Icon and Play give one item each, Energy and Half two each (track and
    // fill): nine. Hidden and Blank give none, and the button adds nothing to its image. The
    // assertion stops the test here, before a short list could be indexed past its end.
    ASSERT_EQ(list.items.size(), 9u);
    const auto& i = list.items;
    expect_item(i[0], Kind::Panel, {0, 0, 540, 960});
    // The scene gives three colour numbers; the missing alpha reads as 1.
    EXPECT_EQ(i[0].color, (eng::Color{0.1f, 0.2f, 0.3f, 1}));
    expect_item(i[1], Kind::Panel, {20, 20, 200, 100});
    EXPECT_FLOAT_EQ(i[1].corner_radius, 16);
    // Title is stretched over its parent, so it has the card's rectangle and not the screen's.
    expect_item(i[2], Kind::Text, {20, 20, 200, 100});
    EXPECT_EQ(i[2].text, "Score 12");
    EXPECT_FLOAT_EQ(i[2].font_size, 40);
    EXPECT_EQ(i[2].align, eng::TextAlign::Left);
    expect_item(i[3], Kind::Image, {300, 20, 64, 32});
    ASSERT_NE(i[3].sprite, nullptr);
    EXPECT_EQ(i[3].sprite->name, "icon");
    EXPECT_TRUE(i[3].preserve_aspect);
    // Energy above the maximum draws as a full bar.
    expect_item(i[4], Kind::Panel, {20, 200, 300, 30});
    // The value is 70 / 60, about 1.17, yet the fill stays at the track's 300 and does not grow to
    // 350.
    expect_item(i[5], Kind::Panel, {20, 200, 300, 30});
    EXPECT_EQ(i[5].color, component<eng::UiSlider>("Energy").fillColor);
    EXPECT_FLOAT_EQ(i[5].corner_radius, 8);
    expect_item(i[6], Kind::Panel, {20, 250, 300, 30});
    // A quarter of the 300 wide track is 75.
    expect_item(i[7], Kind::Panel, {20, 250, 75, 30});
    expect_item(i[8], Kind::Panel, {100, 600, 200, 80});
    EXPECT_EQ(i[8].color, (eng::Color{1, 0.5f, 0.5f, 1}));
}

TEST_F(UiDrawList, AHeldButtonTintsItsImageUntilReleased) {
    // The centre of Play: 100 + 200 / 2 and 600 + 80 / 2. Play is the last root object, so its
    // image is the last item.
    press({200, 640});
    // The pressed colour multiplies the image's own: (1, 0.5, 0.5) times 0.5 gives (0.5, 0.25,
    // 0.25), with alpha still 1.
    EXPECT_EQ(collect().items.back().color, (eng::Color{0.5f, 0.25f, 0.25f, 1}));
    release({200, 640});
    EXPECT_EQ(collect().items.back().color, (eng::Color{1, 0.5f, 0.5f, 1}));
}

TEST_F(UiDrawList, ASwappedSpriteAndANewTextShowOnTheNextCollection) {
    // Card had no sprite and was drawn as a Panel; with one it becomes an Image in the same place,
    // so Title keeps index 2.
    component<eng::UiImage>("Card").set_sprite(fx.assets.sprite("icon"));
    component<eng::UiText>("Card/Title").set_text("Score 13");
    eng::UiDrawList list = collect();
    EXPECT_EQ(list.items[1].kind, Kind::Image);
    EXPECT_EQ(list.items[1].sprite, fx.assets.sprite("icon"));
    EXPECT_EQ(list.items[2].text, "Score 13");
}

} // namespace

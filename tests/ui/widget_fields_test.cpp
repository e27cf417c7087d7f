/*
 * Checks the text alignment field in both directions: scene validation accepts three words and
 * refuses another, and writing the field turns each enum value back into its word.
 */
#include "platform/engine/scene_data.h"
#include "platform/ui/ui_text.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace ui_test;

// Validates a one-object scene and returns the SceneError's message, or an empty string when the
// fields are accepted; other exceptions pass through and fail the test.
std::string refusal(const Json& text_fields) {
    eng::TypeRegistry types;
    eng::register_ui_types(types);
    eng::Assets assets;
    eng::SceneLibrary scenes;
    scenes.add_scene(
        "run.json",
        {{"objects", {object("Label", {{{"type", "Text"}, {"fields", text_fields}}})}}});
    try {
        scenes.validate(types, assets);
    } catch (const eng::SceneError& e) {
        return e.what();
    }
    return "";
}

TEST(UiWidgetFields, AnAlignmentOtherThanLeftCentreOrRightIsRefused) {
    for (const char* ok : {"left", "center", "right"})
        EXPECT_EQ(refusal({{"alignment", ok}}), "") << ok;
    // The message must lead to the mistake: it names the scene, the object, the field and the
    // refused value.
    std::string message = refusal({{"alignment", "middle"}});
    for (const char* part : {"run.json", "Label", "alignment", "middle"})
        EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
}

TEST(UiWidgetFields, AlignmentIsDumpedAsTheSceneSpellsIt) {
    eng::TypeRegistry types;
    eng::register_ui_types(types);
    const eng::Field* f = types.of<eng::UiText>().field("alignment");
    ASSERT_NE(f, nullptr);
    eng::UiText text;
    for (auto [align, word] : {std::pair{eng::TextAlign::Left, "left"},
                               {eng::TextAlign::Center, "center"},
                               {eng::TextAlign::Right, "right"}}) {
        // One text object is reused, so each pass must set the alignment before writing it.
        text.alignment = align;
        EXPECT_EQ(f->write(text), word);
    }
}

} // namespace

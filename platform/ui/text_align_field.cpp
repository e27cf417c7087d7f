/*
 * Teaches the field system to read, check and write a text alignment as a word. Checking and
 * reading share one parser, so they accept exactly the same words.
 */
#include "platform/ui/text_align_field.h"

#include "platform/engine/json_codecs.h"
#include "platform/render/ui_draw_list.h"

namespace eng {

// A text alignment in a scene file: "left", "center" or "right"; anything else is refused.
template <> struct Codec<TextAlign> {
    static std::optional<TextAlign> parse(const Json& j) {
        if (!j.is_string()) return std::nullopt;
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "left") return TextAlign::Left;
        if (s == "center") return TextAlign::Center;
        if (s == "right") return TextAlign::Right;
        return std::nullopt;
    }
    static std::optional<std::string> check(const Json& j, const ValidationContext&) {
        return codec::expect(parse(j).has_value(), "\"left\", \"center\" or \"right\"", j);
    }
    // Needs a value that has passed check: parse gives nothing for any other, and dereferencing
    // that is undefined.
    static TextAlign read(const Json& j, const FieldContext&) { return *parse(j); }
    static Json write(TextAlign a) {
        // Center leaves the switch for the final return, which also gives every path a result.
        switch (a) {
        case TextAlign::Left:
            return "left";
        case TextAlign::Right:
            return "right";
        case TextAlign::Center:
            break;
        }
        return "center";
    }
};

Field FieldKind<TextAlign>::make(std::string name, MemberAccess<TextAlign> member) {
    return make_field<TextAlign>(std::move(name), std::move(member));
}

} // namespace eng

/*
 * Checks wrapping and measuring of text by glyph count, where a line's width is its glyphs times a
 * fixed share of the font size. Each wrapped result is compared with the expected lines and then
 * measured again against the width.
 */
#include "platform/ui/overlays/text_layout.h"

#include <gtest/gtest.h>

namespace {

// Lines of the wrapped text, without the line feeds.
std::vector<std::string> lines_of(const std::string& text) {
    // Starting with one empty line makes n line feeds give n + 1 lines, so a feed left at the end
    // would show.
    std::vector<std::string> out{""};
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

struct WrapCase {
    const char* text;
    float width; // at font size 10, one glyph is 6 px
    std::vector<std::string> lines;
};

class WrapText : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapText, BreaksAtBlanksAndKeepsLineFeeds) {
    const WrapCase& c = GetParam();
    std::string wrapped = eng::wrap_text(c.text, c.width, 10);
    EXPECT_EQ(lines_of(wrapped), c.lines);
    for (const std::string& line : lines_of(wrapped))
        EXPECT_LE(eng::text_width(line, 10), c.width) << line;
}

// A width of 60 holds ten glyphs, so "three four" just fits and a sixteen-letter word is cut into
// 10 + 6. Blank lines inside the text stay, while blanks and feeds at its end go.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapText,
    testing::Values(WrapCase{"short", 60, {"short"}},
                    WrapCase{"one two three four", 60, {"one two", "three four"}},
                    WrapCase{"keep  two blanks inside", 120, {"keep  two blanks", "inside"}},
                    WrapCase{"a\n\nb", 60, {"a", "", "b"}},
                    WrapCase{"trailing   \n ", 60, {"trailing"}},
                    WrapCase{"abcdefghijklmnop", 60, {"abcdefghij", "klmnop"}},
                    // Counted in letters, not bytes: five two-byte letters fit five places.
                    WrapCase{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 x",
                             30,
                             {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "x"}}));

TEST(TextLayout, MeasuresTheWidestLineInGlyphs) {
    EXPECT_FLOAT_EQ(eng::text_width("ab\nabcd", 10), 24.0f);
    EXPECT_EQ(eng::glyph_count("\xC3\xA9t\xC3\xA9"), 3u);
    // The final line feed opens a third, empty line.
    EXPECT_EQ(eng::line_count("a\nb\n"), 3);
    EXPECT_EQ(eng::to_capitals("Privacy policy \xC3\xA9"), "PRIVACY POLICY \xC3\xA9");
}

} // namespace

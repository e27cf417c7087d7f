#pragma once

#include <string>
#include <string_view>

namespace eng {

// Text measures for the overlays, estimated rather than asked of the renderer: the face is one
// bold sans-serif whose glyphs average a little over half the font size.
constexpr float glyph_width_factor = 0.6f;
constexpr float line_height_factor = 1.25f;
// Capitals run wider than the average glyph: a title in capitals is measured with this.
constexpr float capitals_width_factor = 0.8f;

// The factor to measure `text` with: the capitals' when it has no small letter.
float glyph_factor_of(std::string_view text);

// Code points in UTF-8 text (continuation bytes do not count).
size_t glyph_count(std::string_view text);

// The estimated width of the widest line, in pixels.
float text_width(std::string_view text, float font_size, float glyph_factor = glyph_width_factor);

// The text broken into lines that fit `max_width` pixels: breaks at blanks where it can, inside a
// word only when the word alone is too long; line feeds already present are kept.
std::string wrap_text(std::string_view text, float max_width, float font_size,
                      float glyph_factor = glyph_width_factor);

// Lines in a text: one more than its line feeds.
int line_count(std::string_view text);

// The height that `lines` lines of text take at `font_size`.
inline float text_height(int lines, float font_size) {
    return static_cast<float>(lines) * font_size * line_height_factor;
}

// The text with ASCII letters in capitals.
std::string to_capitals(std::string_view text);

} // namespace eng

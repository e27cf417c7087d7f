/*
 * Measures text by counting UTF-8 code points and multiplying by a width factor and the font size,
 * with no renderer involved. Wrapping uses the same estimate: the text is split at line feeds,
 * each line is split into words, and the words are packed into a budget of glyphs. Nothing is kept
 * between calls.
 */
#include "platform/ui/overlays/text_layout.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {

bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The views point into `text`, which must outlive them. There is at least one line: "" gives one
// empty line, and "a\n" gives "a" and an empty one.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The first `glyphs` code points of `text`, as a byte length.
size_t prefix_bytes(std::string_view text, size_t glyphs) {
    size_t i = 0, seen = 0;
    while (i < text.size()) {
        if (!is_continuation(text[i])) {
            // Stopping only at the first byte of a code point keeps a cut from splitting a
            // character: one glyph of "éa" is 2 bytes.
            if (seen == glyphs) return i;
            ++seen;
        }
        ++i;
    }
    return i;
}

struct Word {
    std::string_view blanks; // the blanks before it, kept inside a line
    std::string_view text;
};

std::vector<Word> split_words(std::string_view line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        size_t word_start = line.find_first_not_of(' ', i);
        // Blanks at the end of a line are dropped, so a line of blanks alone has no words.
        if (word_start == std::string_view::npos) break;
        size_t word_end = std::min(line.find(' ', word_start), line.size());
        words.push_back(
            {line.substr(i, word_start - i), line.substr(word_start, word_end - word_start)});
        i = word_end;
    }
    return words;
}

void wrap_line(std::string_view line, float max_width, float font_size, float glyph_factor,
               std::vector<std::string>& out) {
    // A width of 100 at font size 20 and factor 0.6 gives 100 / 12, so 8 glyphs. The minimum of
    // one keeps the cutting loop below moving; a budget of zero would cut nothing, forever.
    size_t max_glyphs =
        std::max<size_t>(1, static_cast<size_t>(max_width / (glyph_factor * font_size)));
    std::string current;
    bool has_word = false;
    auto flush = [&] {
        out.push_back(current);
        current.clear();
        has_word = false;
    };
    for (const Word& w : split_words(line)) {
        std::string_view word = w.text;
        // The blanks between words count too: with 8 glyphs, "abc", two blanks and "def" just fit.
        // A word that starts a line loses the blanks before it.
        if (has_word &&
            glyph_count(current) + glyph_count(w.blanks) + glyph_count(word) <= max_glyphs) {
            current.append(w.blanks).append(word);
            continue;
        }
        if (has_word) flush();
        // A word wider than a whole line is cut where the line ends.
        while (glyph_count(word) > max_glyphs) {
            size_t cut = prefix_bytes(word, max_glyphs);
            current.assign(word.substr(0, cut));
            flush();
            word.remove_prefix(cut);
        }
        // What is left of a cut word is never empty and later words may join it: with 4 glyphs,
        // "abcdefghij k" becomes "abcd", "efgh", "ij k".
        current.assign(word);
        has_word = true;
    }
    if (has_word) flush();
}

} // namespace

// Only a to z count as small, so digits alone, or an empty text, get the capitals' factor.
float glyph_factor_of(std::string_view text) {
    bool small = std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return small ? glyph_width_factor : capitals_width_factor;
}

size_t glyph_count(std::string_view text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !is_continuation(c); }));
}

float text_width(std::string_view text, float font_size, float glyph_factor) {
    size_t widest = 0;
    for (std::string_view line : split_lines(text))
        widest = std::max(widest, glyph_count(line));
    return static_cast<float>(widest) * glyph_factor * font_size;
}

std::string wrap_text(std::string_view text, float max_width, float font_size, float glyph_factor) {
    std::vector<std::string> lines;
    for (std::string_view line : split_lines(text)) {
        size_t before = lines.size();
        wrap_line(line, max_width, font_size, glyph_factor, lines);
        if (lines.size() == before) lines.emplace_back(); // an empty line stays an empty line
    }
    // Blank lines at the end would only push the text off its centre.
    while (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    // At least one line remains, so blank text gives an empty string, while "a\n\nb\n" gives
    // "a\n\nb".
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

int line_count(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::string to_capitals(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace eng

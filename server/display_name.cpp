/*
 * Checks a display name in one pass, decoding one code point at a time and returning the first
 * problem met as text. The decoder moves the index itself, so the loop has no step of its own.
 * Length and blankness are judged on decoded characters, not on bytes.
 */
#include "server/display_name.h"

#include <cstdint>

namespace board {

namespace {

// The code point starting at `i`, moving `i` past it; nullopt for a byte sequence that is not
// valid UTF-8.
std::optional<char32_t> next_code_point(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    size_t length = lead < 0x80         ? 1
                    : (lead >> 5) == 6  ? 2
                    : (lead >> 4) == 14 ? 3
                    : (lead >> 3) == 30 ? 4
                                        : 0;
    if (length == 0 || i + length > s.size()) return std::nullopt;
    // The shift leaves the lead byte's payload bits: 0x1f for two bytes, 0x0f for three, 0x07 for
    // four.
    char32_t c = length == 1 ? lead : lead & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return std::nullopt;
        c = (c << 6) | (byte(i + k) & 0x3f);
    }
    // Indexed by length, the least value that needs that many bytes: C0 80 decodes to 0, under
    // 0x80, so it is refused as overlong.
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return std::nullopt;
    i += length;
    return c;
}

bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029;
}

bool is_space(char32_t c) {
    return c == ' ' || c == 0xa0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200b) || c == 0xfeff;
}

} // namespace

std::optional<std::string> display_name_problem(std::string_view name) {
    size_t characters = 0;
    bool blank = true;
    for (size_t i = 0; i < name.size();) {
        std::optional<char32_t> c = next_code_point(name, i);
        if (!c) return "the name is not valid UTF-8";
        if (is_control(*c)) return "the name holds a control character";
        if (!is_space(*c)) blank = false;
        if (++characters > display_name_max_characters)
            return "the name is longer than " + std::to_string(display_name_max_characters) +
                   " characters";
    }
    if (blank) return "the name is empty";
    return std::nullopt;
}

} // namespace board

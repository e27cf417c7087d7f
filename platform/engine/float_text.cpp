#include "platform/engine/float_text.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace eng {

std::from_chars_result float_from_chars(const char* first, const char* last, float& value) {
#ifdef __EMSCRIPTEN__
    return float_from_chars_by_strtof(first, last, value);
#else
    return std::from_chars(first, last, value);
#endif
}

// strtof, held to what from_chars takes: no leading blanks or plus sign, no hexadecimal, and
// the value left alone when the text is out of range.
std::from_chars_result float_from_chars_by_strtof(const char* first, const char* last,
                                                  float& value) {
    std::string text(first, last);
    if (size_t x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+')
        return {first, std::errc::invalid_argument};
    errno = 0;
    char* end = nullptr;
    float read = std::strtof(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (stop == first) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

} // namespace eng

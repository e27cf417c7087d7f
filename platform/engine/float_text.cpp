#include "platform/engine/float_text.h"

#ifdef __EMSCRIPTEN__
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#endif

namespace eng {

#ifndef __EMSCRIPTEN__

std::from_chars_result float_from_chars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

#else

// strtof, held to what from_chars takes: no leading blanks or plus sign, no hexadecimal.
std::from_chars_result float_from_chars(const char* first, const char* last, float& value) {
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

#endif

} // namespace eng

/*
 * Converts between text and floating-point numbers with the interface of from_chars and to_chars.
 * Under Emscripten the work is done by strtof, strtod and snprintf, elsewhere by the standard
 * functions themselves. The two _by_strtof functions use the strto route on every platform.
 */
#include "platform/engine/float_text.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace eng {

namespace {

// The unnamed last parameter only selects the overload, so that the template can call strtof or
// strtod by its T.
float read_with_strto(const char* text, char** end, float) {
    return std::strtof(text, end);
}
double read_with_strto(const char* text, char** end, double) {
    return std::strtod(text, end);
}

// strto*, held to what from_chars takes: no leading blanks or plus sign, no hexadecimal, and
// the value left alone when the text is out of range.
template <class T>
std::from_chars_result read_by_strto(const char* first, const char* last, T& value) {
    // strto* needs a terminating null, which the range may lack, hence the copy.
    std::string text(first, last);
    // Cutting at the x makes "0x1F" read as 0 and stop after the first character, as from_chars
    // does.
    if (size_t x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+')
        return {first, std::errc::invalid_argument};
    // strto* sets errno on a range error but doesn't clear it on success, so an old ERANGE would
    // be mistaken for a new one.
    errno = 0;
    char* end = nullptr;
    T read = read_with_strto(text.c_str(), &end, T{});
    // Carries the end over from the copy to the caller's own text.
    const char* stop = first + (end - text.c_str());
    if (stop == first) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

template <class T> std::to_chars_result write_number(char* first, char* last, T value) {
#ifdef __EMSCRIPTEN__
    // max_digits10 is 9 for float and 17 for double, enough to read the same value back. The text
    // can be longer than that of to_chars: 0.1f gives 0.100000001.
    int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*g",
                          std::numeric_limits<T>::max_digits10, static_cast<double>(value));
    // snprintf also writes a null, so a text that exactly fills the buffer has lost its last
    // character and counts as too large.
    if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
    return {first + n, std::errc()};
#else
    return std::to_chars(first, last, value);
#endif
}

} // namespace

std::from_chars_result float_from_chars(const char* first, const char* last, float& value) {
#ifdef __EMSCRIPTEN__
    return read_by_strto(first, last, value);
#else
    return std::from_chars(first, last, value);
#endif
}

std::from_chars_result float_from_chars(const char* first, const char* last, double& value) {
#ifdef __EMSCRIPTEN__
    return read_by_strto(first, last, value);
#else
    return std::from_chars(first, last, value);
#endif
}

std::from_chars_result float_from_chars_by_strtof(const char* first, const char* last,
                                                  float& value) {
    return read_by_strto(first, last, value);
}

std::from_chars_result float_from_chars_by_strtof(const char* first, const char* last,
                                                  double& value) {
    return read_by_strto(first, last, value);
}

std::to_chars_result float_to_chars(char* first, char* last, float value) {
    return write_number(first, last, value);
}

std::to_chars_result float_to_chars(char* first, char* last, double value) {
    return write_number(first, last, value);
}

} // namespace eng

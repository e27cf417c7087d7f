#pragma once

#include <charconv>

namespace eng {

// std::from_chars for a float (plain or scientific notation, "inf", "nan"), also where the C++
// library lacks the floating-point overload, as the browser toolchain's does.
std::from_chars_result float_from_chars(const char* first, const char* last, float& value);
std::from_chars_result float_from_chars(const char* first, const char* last, double& value);

// std::to_chars's shortest form where the library has it; elsewhere enough digits to read back
// the same value.
std::to_chars_result float_to_chars(char* first, char* last, float value);
std::to_chars_result float_to_chars(char* first, char* last, double value);

// The same through strtof, which the browser build uses; built everywhere so that it is held to
// std::from_chars where that exists.
std::from_chars_result float_from_chars_by_strtof(const char* first, const char* last,
                                                  float& value);
std::from_chars_result float_from_chars_by_strtof(const char* first, const char* last,
                                                  double& value);

} // namespace eng

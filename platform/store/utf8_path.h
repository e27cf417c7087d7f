#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Paths cross the program as UTF-8 text (flags, SQLite, JSON); these convert without going
// through the narrow locale, so names with spaces and non-ASCII letters survive.
std::filesystem::path path_from_utf8(std::string_view text);
std::string utf8_of(const std::filesystem::path& path);

} // namespace eng

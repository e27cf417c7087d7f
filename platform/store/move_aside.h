#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace eng {

// Renames a file that could not be used to "<name>.damaged-<UTC stamp>", adding "-2", "-3", ...
// when that name is taken, so an earlier damaged copy is never overwritten. Returns the new
// path, or nothing when the rename failed (the file is then left where it was).
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file,
                                                std::chrono::system_clock::time_point now);

} // namespace eng

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Replaces `file` with `text` so that a crash at any moment leaves the old content or the new,
// never a torn file: the text goes to a temporary file in the same folder, is flushed to the
// disk, and is renamed over the old one. A device or pipe at `file` is written in place. Returns a
// description of the failure naming the path, or nothing.
std::optional<std::string> write_file_atomically(const std::filesystem::path& file,
                                                 std::string_view text);

} // namespace eng

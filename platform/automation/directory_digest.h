#pragma once

#include <filesystem>
#include <string>

namespace eng {

// A fingerprint of every file under a folder, names and contents, in name order (FNV-1a, 64
// bits, as hex): any edit, added or removed file changes it. Not meant to resist tampering.
std::string directory_digest(const std::filesystem::path& folder);

} // namespace eng

#pragma once

#include "platform/engine/log.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Where everything the program keeps between launches lives: the folder given on the command
// line (UTF-8), else the platform's per-user preference folder for this organisation and
// application. The folder is created; the result is absolute and has no trailing separator.
std::filesystem::path resolve_data_directory(const std::optional<std::string>& flag,
                                             std::string_view organisation,
                                             std::string_view application, Log& log);

} // namespace eng

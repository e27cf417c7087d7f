#pragma once

#include "platform/engine/type_registry.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {

class World;

// The parts of the dump that come from outside the engine core.
struct DumpSources {
    std::function<Json()> prefs;    // every stored key with its value
    std::function<Json()> dialog;   // the open alert dialog, or null
    std::function<Json()> platform; // what the outside components were asked
};

// The whole state as one JSON object: frame, time, scale, scene, prefs, every object with its
// components' field tables, the open dialog and the platform calls (log lines included).
Json dump_state(World& world, const DumpSources& sources);
// Writes it pretty-printed, whole or not at all; the same state always gives the same bytes.
// Returns why it could not be written, or nothing.
std::optional<std::string> write_dump(World& world, const DumpSources& sources,
                                      const std::filesystem::path& file);

} // namespace eng

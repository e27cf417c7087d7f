#pragma once

#include <nlohmann/json.hpp>

namespace eng {

// Scene files, dumps and records keep their keys in the order written.
using Json = nlohmann::ordered_json;

} // namespace eng

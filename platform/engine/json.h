#pragma once

#include "platform/engine/indexed_map.h"

#include <nlohmann/json.hpp>

namespace eng {

// Members keep the order they were written in; see IndexedMap.
using Json = nlohmann::basic_json<IndexedMap>;

} // namespace eng

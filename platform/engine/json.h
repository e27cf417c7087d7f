#pragma once

#include "platform/engine/indexed_map.h"
#include "platform/engine/json_fwd.h"

#include <nlohmann/json.hpp>

#pragma once

#include "core/read_pref.h"

namespace dw {

// The stored records of the mode now chosen: casual mode keeps its own.
struct ModeRecords {
    int distance = 0;
    int stars = 0;
    bool operator==(const ModeRecords&) const = default;
};

inline ModeRecords mode_records(eng::World& world) {
    if (read_pref(world, stored::CasualMode) > 0)
        return {read_pref(world, stored::casualHighVertScore),
                read_pref(world, stored::casualHighScore)};
    return {read_pref(world, stored::HighVertScore), read_pref(world, stored::HighScore)};
}

} // namespace dw

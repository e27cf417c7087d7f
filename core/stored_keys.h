#pragma once

#include "core/constants.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace dw {

// A key of the preference store with the value it reads as while absent, and its fixed slot in
// the store (its place in `stored::all`), so that the game's reads and writes need no hashing.
struct StoredKey {
    std::string_view name;
    int default_value = 0;
    std::size_t slot = 0;
};

// Every key the game keeps between launches, with its default: the one place where a key is
// named. A fresh installation reads sound on, normal mode, vibration on, consent pending, every
// record 0 and every dress choice at index 0.
namespace stored {

inline constexpr StoredKey CasualMode{"CasualMode", 0, 0};
inline constexpr StoredKey Sound{Constants::SOUND, 1, 1};
inline constexpr StoredKey HighScore{"HighScore", 0, 2};
inline constexpr StoredKey HighVertScore{"HighVertScore", 0, 3};
inline constexpr StoredKey LifeVertScore{"LifeVertScore", 0, 4};
inline constexpr StoredKey casualHighScore{"casualHighScore", 0, 5};
inline constexpr StoredKey casualHighVertScore{"casualHighVertScore", 0, 6};
inline constexpr StoredKey casualLifeVertScore{"casualLifeVertScore", 0, 7};
// 0 means on, 1 off: the values run the other way from the name.
inline constexpr StoredKey DWVibrationOn{"DWVibrationOn", 0, 8};
// 0 means landscape, 1 portrait; nothing restores it at a later launch.
inline constexpr StoredKey isDriftwellLandscape{"isDriftwellLandscape", 0, 9};
inline constexpr StoredKey DriftwellConsent{"DriftwellConsent", 0, 10};
inline constexpr StoredKey PlayerHat{"PlayerHat", 0, 11};
inline constexpr StoredKey PlayerGoggles{"PlayerGoggles", 0, 12};
inline constexpr StoredKey PlayerHead{"PlayerHead", 0, 13};
inline constexpr StoredKey PlayerScarf{"PlayerScarf", 0, 14};
// 1 when the player asked for less motion on screen.
inline constexpr StoredKey ReducedMotion{Constants::REDUCED_MOTION,
                                         Constants::REDUCED_MOTION_DEFAULT, 15};

// 1 once the player has seen how to play before a first run; the home screen sets it back to 0.
inline constexpr StoredKey FirstRunHintSeen{"FirstRunHintSeen", 0, 16};

// 1 while the best run's ghost is drawn beside the rider; it shows only once a best run exists.
inline constexpr StoredKey GhostShown{"GhostRider", 1, 17};

inline constexpr std::array all{CasualMode,          Sound,
                                HighScore,           HighVertScore,
                                LifeVertScore,       casualHighScore,
                                casualHighVertScore, casualLifeVertScore,
                                DWVibrationOn,       isDriftwellLandscape,
                                DriftwellConsent,    PlayerHat,
                                PlayerGoggles,       PlayerHead,
                                PlayerScarf,         ReducedMotion,
                                FirstRunHintSeen,    GhostShown};

// Each key's slot is its place in the table.
inline constexpr bool slots_follow_the_table = [] {
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].slot != i) return false;
    return true;
}();
static_assert(slots_follow_the_table, "a stored key's slot must be its place in stored::all");

} // namespace stored

} // namespace dw

#pragma once

#include "core/constants.h"

#include <array>
#include <string_view>

namespace dw {

// A key of the preference store with the value it reads as while absent.
struct StoredKey {
    std::string_view name;
    int default_value = 0;
};

// Every key the game keeps between launches, with its default: the one place where a key is
// named. A fresh installation reads sound on, normal mode, vibration on, consent pending, every
// record 0 and every dress choice at index 0.
namespace stored {

inline constexpr StoredKey CasualMode{"CasualMode", 0};
inline constexpr StoredKey Sound{Constants::SOUND, 1};
inline constexpr StoredKey HighScore{"HighScore", 0};
inline constexpr StoredKey HighVertScore{"HighVertScore", 0};
inline constexpr StoredKey LifeVertScore{"LifeVertScore", 0};
inline constexpr StoredKey casualHighScore{"casualHighScore", 0};
inline constexpr StoredKey casualHighVertScore{"casualHighVertScore", 0};
inline constexpr StoredKey casualLifeVertScore{"casualLifeVertScore", 0};
// 0 means on, 1 off: the values run the other way from the name.
inline constexpr StoredKey DWVibrationOn{"DWVibrationOn", 0};
// 0 means landscape, 1 portrait; nothing restores it at a later launch.
inline constexpr StoredKey isDriftwellLandscape{"isDriftwellLandscape", 0};
inline constexpr StoredKey DriftwellConsent{"DriftwellConsent", 0};
inline constexpr StoredKey PlayerHat{"PlayerHat", 0};
inline constexpr StoredKey PlayerGoggles{"PlayerGoggles", 0};
inline constexpr StoredKey PlayerHead{"PlayerHead", 0};
inline constexpr StoredKey PlayerScarf{"PlayerScarf", 0};
// 1 when the player asked for less motion on screen.
inline constexpr StoredKey ReducedMotion{Constants::REDUCED_MOTION,
                                         Constants::REDUCED_MOTION_DEFAULT};

// 1 once the player has seen how to play before a first run; the home screen sets it back to 0.
inline constexpr StoredKey FirstRunHintSeen{"FirstRunHintSeen", 0};

// 1 while the best run's ghost is drawn beside the rider; it shows only once a best run exists.
inline constexpr StoredKey GhostShown{"GhostRider", 1};

inline constexpr std::array all{CasualMode,          Sound,
                                HighScore,           HighVertScore,
                                LifeVertScore,       casualHighScore,
                                casualHighVertScore, casualLifeVertScore,
                                DWVibrationOn,       isDriftwellLandscape,
                                DriftwellConsent,    PlayerHat,
                                PlayerGoggles,       PlayerHead,
                                PlayerScarf,         ReducedMotion,
                                FirstRunHintSeen,    GhostShown};

} // namespace stored

} // namespace dw

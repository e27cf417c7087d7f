#pragma once

#include "core/stored_keys.h"
#include "platform/engine/game_object.h"

#include <vector>

namespace eng {
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace dw {

// The outward names of one dressable part: its field and method names, and its stored key.
struct DressPart {
    const char* part_field;
    const char* options_field;
    const char* swap_method;
    const StoredKey& key;
};

namespace dress {
inline constexpr DressPart hat{"partHat", "optionsHats", "SwapHat", stored::PlayerHat};
inline constexpr DressPart goggles{"partGoggles", "optionsGoggles", "SwapGoggles",
                                   stored::PlayerGoggles};
inline constexpr DressPart head{"partHead", "optionsHead", "SwapHead", stored::PlayerHead};
inline constexpr DressPart scarf{"partScarf", "optionsScarf", "SwapScarf", stored::PlayerScarf};
} // namespace dress

// A dressable part of the character. It shows the stored choice on its part every frame; its
// pre-run button moves on to the next option after the stored one and stores that, so the cycle
// goes on across loads and scenes. One class for the four parts, each under its own names.
template <const DressPart& Part> class PlayerCustomize : public eng::Component {
  public:
    eng::Ref<eng::SpriteRenderer> part;
    std::vector<const eng::Sprite*> options;
    int index = 0;

    static void describe(eng::TypeBuilder<PlayerCustomize>& t);

    void update() override;
    void swap_item();
};

using PlayerCustomizeHat = PlayerCustomize<dress::hat>;
using PlayerCustomizeGoggles = PlayerCustomize<dress::goggles>;
using PlayerCustomizeHead = PlayerCustomize<dress::head>;
using PlayerCustomizeScarf = PlayerCustomize<dress::scarf>;

extern template class PlayerCustomize<dress::hat>;
extern template class PlayerCustomize<dress::goggles>;
extern template class PlayerCustomize<dress::head>;
extern template class PlayerCustomize<dress::scarf>;

} // namespace dw

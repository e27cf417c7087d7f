/*
 * Keeps the game's sounds in one constant table and serves it three ways: whole, as a single clip
 * synthesised by name, or added to the assets. A new sound needs a row here to be found by any of
 * them.
 */
#include "sounds/game_sounds.h"

#include "sounds/sound_effects.h"
#include "sounds/theme_music.h"

namespace dw {

namespace {

// Name, whether it loops, seconds, maker. The makers in sound_effects.cpp give their Track the
// same length again, 0.05 for the click, so change both together.
constexpr eng::SoundRecipe recipes[] = {
    {"click", false, 0.05, sounds::click_sound},
    {"star", false, 0.7, sounds::star_sound},
    {"countdown", false, 0.2, sounds::countdown_sound},
    {"go", false, 0.36, sounds::go_sound},
    {"dronehit", false, 0.34, sounds::dronehit_sound},
    {"shot", false, 0.16, sounds::shot_sound},
    {"gameover", false, 1.45, sounds::gameover_sound},
    {"bubblepop", false, 0.08, sounds::bubblepop_sound},
    {"collectbubble", false, 0.8, sounds::collectbubble_sound},
    {"shieldblock", false, 0.25, sounds::shieldblock_sound},
    {"boost", false, 0.8, sounds::boost_sound},
    {"drone", true, 2.0, sounds::drone_sound},
    {"theme", true, 0.5 * 32, sounds::run_theme},             // 32 beats of half a second
    {"home_theme", true, 60.0 / 84 * 16, sounds::home_theme}, // 16 beats at 84 a minute
};

} // namespace

std::span<const eng::SoundRecipe> game_sound_recipes() {
    // The table has static storage, so the span stays valid while the program runs.
    return recipes;
}

std::optional<eng::SoundClip> synthesise_game_sound(std::string_view name) {
    for (const eng::SoundRecipe& r : recipes)
        if (name == r.name) return eng::synthesise(r);
    return std::nullopt;
}

void add_game_sounds(eng::Assets& assets, eng::SoundMaking making) {
    eng::add_synthesised_sounds(assets, recipes, making);
}

} // namespace dw

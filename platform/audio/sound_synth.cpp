#include "platform/audio/sound_synth.h"

#include "platform/audio/sound_effects.h"
#include "platform/audio/theme_music.h"

#include <array>

namespace eng {

namespace {

struct Maker {
    SoundRecipe recipe;
    synth::Track (*make)();
};

constexpr Maker makers[] = {
    {{"click", false}, synth::click_sound},
    {{"star", false}, synth::star_sound},
    {{"countdown", false}, synth::countdown_sound},
    {{"go", false}, synth::go_sound},
    {{"dronehit", false}, synth::dronehit_sound},
    {{"shot", false}, synth::shot_sound},
    {{"gameover", false}, synth::gameover_sound},
    {{"bubblepop", false}, synth::bubblepop_sound},
    {{"collectbubble", false}, synth::collectbubble_sound},
    {{"boost", false}, synth::boost_sound},
    {{"drone", true}, synth::drone_sound},
    {{"theme", true}, synth::run_theme},
    {{"home_theme", true}, synth::home_theme},
};

constexpr auto recipes = [] {
    std::array<SoundRecipe, std::size(makers)> out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = makers[i].recipe;
    return out;
}();

} // namespace

std::span<const SoundRecipe> sound_recipes() {
    return recipes;
}

std::optional<SoundClip> synthesise_sound(std::string_view name) {
    for (const Maker& m : makers)
        if (name == m.recipe.name) return m.make().to_clip(m.recipe.name, synth::gentle_peak);
    return std::nullopt;
}

void add_synthesised_sounds(Assets& assets) {
    for (const SoundRecipe& r : recipes)
        assets.add_sound(*synthesise_sound(r.name));
}

} // namespace eng

#include "platform/audio/sound_synth.h"

#include "platform/audio/sound_effects.h"
#include "platform/audio/theme_music.h"

#include <array>
#include <cmath>
#include <functional>
#include <future>

namespace eng {

namespace {

struct Maker {
    SoundRecipe recipe;
    synth::Track (*make)();
};

constexpr Maker makers[] = {
    {{"click", false, 0.05}, synth::click_sound},
    {{"star", false, 0.7}, synth::star_sound},
    {{"countdown", false, 0.2}, synth::countdown_sound},
    {{"go", false, 0.36}, synth::go_sound},
    {{"dronehit", false, 0.34}, synth::dronehit_sound},
    {{"shot", false, 0.16}, synth::shot_sound},
    {{"gameover", false, 1.45}, synth::gameover_sound},
    {{"bubblepop", false, 0.08}, synth::bubblepop_sound},
    {{"collectbubble", false, 0.8}, synth::collectbubble_sound},
    {{"boost", false, 0.8}, synth::boost_sound},
    {{"drone", true, 2.0}, synth::drone_sound},
    {{"theme", true, 0.5 * 32}, synth::run_theme},             // 32 beats of half a second
    {{"home_theme", true, 60.0 / 84 * 16}, synth::home_theme}, // 16 beats at 84 a minute
};

std::vector<int16_t> samples_of(const Maker& m) {
    return m.make().to_clip(m.recipe.name, synth::gentle_peak).samples;
}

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

void add_synthesised_sounds(Assets& assets, SoundMaking making) {
    auto policy = making == SoundMaking::in_background ? std::launch::async : std::launch::deferred;
    for (const Maker& m : makers) {
        SoundClip clip;
        clip.name = m.recipe.name;
        clip.rate = synth::sample_rate;
        clip.coming_length =
            static_cast<size_t>(std::llround(m.recipe.seconds * synth::sample_rate));
        clip.coming = std::async(policy, samples_of, std::cref(m)).share();
        assets.add_sound(std::move(clip));
    }
}

} // namespace eng

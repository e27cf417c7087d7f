/*
 * Turns recipes into sound clips by running the recipe's maker and scaling its track to 16-bit
 * samples, either on a thread started at once or when the samples are first waited for.
 */
#include "platform/audio/sound_synth.h"

#include <cmath>
#include <functional>
#include <future>

namespace eng {

namespace {

std::vector<int16_t> samples_of(const SoundRecipe& recipe) {
    return synthesise(recipe).samples;
}

} // namespace

SoundClip synthesise(const SoundRecipe& recipe) {
    return recipe.make().to_clip(recipe.name, synth::gentle_peak);
}

void add_synthesised_sounds(Assets& assets, std::span<const SoundRecipe> recipes,
                            SoundMaking making) {
    auto policy = making == SoundMaking::in_background ? std::launch::async : std::launch::deferred;
    for (const SoundRecipe& r : recipes) {
        SoundClip clip;
        clip.name = r.name;
        clip.rate = synth::sample_rate;
        // Rounded the way a track rounds its own length, so a recipe of 2 seconds announces the
        // 88200 samples a 2-second track holds.
        clip.coming_length = static_cast<size_t>(std::llround(r.seconds * synth::sample_rate));
        clip.coming = std::async(policy, samples_of, std::cref(r)).share();
        assets.add_sound(std::move(clip));
    }
}

} // namespace eng

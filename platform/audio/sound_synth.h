#pragma once

#include "platform/engine/assets.h"

#include <optional>
#include <span>
#include <string_view>

namespace eng {

// A sound the program makes for itself at start-up instead of reading it from a file.
struct SoundRecipe {
    const char* name;
    bool loop; // made to repeat without a seam
};

// Every sound made by code, by name: "click", "star", "countdown", "go", "dronehit", "shot",
// "gameover", "bubblepop", "collectbubble", "boost", and the loops "drone", "theme" and
// "home_theme".
std::span<const SoundRecipe> sound_recipes();

// The named sound, mono 16-bit at 44100 Hz peaking at -6 dBFS; nothing for an unknown name.
// The same name always gives the same samples.
std::optional<SoundClip> synthesise_sound(std::string_view name);

// Makes every sound of `sound_recipes` and adds it to `assets` under its name.
void add_synthesised_sounds(Assets& assets);

} // namespace eng

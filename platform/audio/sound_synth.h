#pragma once

#include "platform/engine/assets.h"

#include <optional>
#include <span>
#include <string_view>

namespace eng {

// A sound the program makes for itself instead of reading it from a file.
struct SoundRecipe {
    const char* name;
    bool loop;      // made to repeat without a seam
    double seconds; // its length, known before it is made
};

// Every sound made by code, by name: "click", "star", "countdown", "go", "dronehit", "shot",
// "gameover", "bubblepop", "collectbubble", "boost", and the loops "drone", "theme" and
// "home_theme".
std::span<const SoundRecipe> sound_recipes();

// The named sound, mono 16-bit at 44100 Hz peaking at -6 dBFS; nothing for an unknown name.
// The same name always gives the same samples.
std::optional<SoundClip> synthesise_sound(std::string_view name);

// When the sounds are made: all at once, on threads of their own while the program starts, or
// each when it is first played (a program without audio never makes them).
enum class SoundMaking { in_background, when_played };

// Adds every sound of `sound_recipes` to `assets` under its name, with its length; the samples
// come as `making` says. Making them takes longer than the rest of the start-up.
void add_synthesised_sounds(Assets& assets, SoundMaking making = SoundMaking::when_played);

} // namespace eng

#pragma once

#include "platform/audio/sound_synth.h"

#include <optional>
#include <span>
#include <string_view>

namespace dw {

// Every sound of the game, made by code, by name: "click", "star", "countdown", "go",
// "dronehit", "shot", "gameover", "bubblepop", "collectbubble", "boost", and the loops "drone",
// "theme" and "home_theme".
std::span<const eng::SoundRecipe> game_sound_recipes();

// The named sound of the game; nothing for an unknown name.
std::optional<eng::SoundClip> synthesise_game_sound(std::string_view name);

// Adds every sound of the game to `assets`, made as `making` says.
void add_game_sounds(eng::Assets& assets, eng::SoundMaking making = eng::SoundMaking::when_played);

} // namespace dw

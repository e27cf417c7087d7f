#pragma once

#include "platform/audio/synth_track.h"
#include "platform/engine/assets.h"

#include <span>

namespace eng {

// A sound the program makes for itself instead of reading it from a file.
struct SoundRecipe {
    const char* name;
    bool loop;      // made to repeat without a seam
    double seconds; // its length, known before it is made
    synth::Track (*make)();
};

// The recipe's sound, mono 16-bit at 44100 Hz peaking at -6 dBFS. The same recipe always gives
// the same samples.
SoundClip synthesise(const SoundRecipe& recipe);

// When the sounds are made: all at once, on threads of their own while the program starts, or
// each when it is first played (a program without audio never makes them).
enum class SoundMaking { in_background, when_played };

// Adds every recipe's sound to `assets` under its name, with its length; the samples come as
// `making` says. Making them takes longer than the rest of the start-up. The recipes must
// outlive the assets.
void add_synthesised_sounds(Assets& assets, std::span<const SoundRecipe> recipes,
                            SoundMaking making = SoundMaking::when_played);

} // namespace eng

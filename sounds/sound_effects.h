#pragma once

#include "platform/audio/synth_track.h"

namespace dw::sounds {

// The short sounds: each is a few notes and a little noise, ending in silence.
eng::synth::Track click_sound();
eng::synth::Track star_sound();
eng::synth::Track countdown_sound();
eng::synth::Track go_sound();
eng::synth::Track dronehit_sound();
eng::synth::Track shot_sound();
eng::synth::Track gameover_sound();
eng::synth::Track bubblepop_sound();
eng::synth::Track shieldblock_sound();
eng::synth::Track collectbubble_sound();
eng::synth::Track boost_sound();

// The drone's hum: a 2-second loop whose every partial and pulse repeats a whole number of times
// in it, so it can play for ever without a seam.
eng::synth::Track drone_sound();

} // namespace dw::sounds

#pragma once

#include "platform/audio/synth_track.h"

namespace eng::synth {

// The short sounds: each is a few notes and a little noise, ending in silence.
Track click_sound();
Track star_sound();
Track countdown_sound();
Track go_sound();
Track dronehit_sound();
Track shot_sound();
Track gameover_sound();
Track bubblepop_sound();
Track collectbubble_sound();
Track boost_sound();

// The drone's hum: a 2-second loop whose every partial and pulse repeats a whole number of times
// in it, so it can play for ever without a seam.
Track drone_sound();

} // namespace eng::synth

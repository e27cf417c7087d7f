#pragma once

#include "platform/audio/synth_track.h"

namespace dw::sounds {

// The run's music: eight bars at 120 beats a minute, C G Am F C G F G, with pads, bass,
// a plucked arpeggio, a shaker and a tune. 16 s.
eng::synth::Track run_theme();

// The home screen's music: four slow bars of Fmaj7 Em7 Dm7 Cmaj7 on a soft electric piano.
// About 11.4 s.
eng::synth::Track home_theme();

} // namespace dw::sounds

#include "sounds/sound_effects.h"

namespace dw::sounds {

using namespace eng::synth;

namespace {

constexpr Partial soft[] = {{1, 1}, {2, 0.2f}, {3, 0.06f}};
constexpr Partial chime[] = {{1, 1}, {2, 0.35f}, {2.76, 0.1f}, {4.07, 0.04f}};
constexpr Partial warm[] = {{1, 1}, {2, 0.25f}, {3, 0.08f}};

} // namespace

Track click_sound() {
    Track t(0.05, false);
    t.add(Note{.start = 0,
               .length = 0.04,
               .freq = 1800,
               .freq_end = 1300,
               .gain = 0.6f,
               .env = {0.001, 0.008, 0.012},
               .timbre = soft});
    t.add(Noise{.start = 0,
                .length = 0.02,
                .gain = 0.35f,
                .env = {0.0005, 0.004, 0.006},
                .centre = 4000,
                .resonance = 1,
                .seed = 3});
    return t;
}

Track star_sound() {
    // Two bell tones a fifth apart, the second one ringing longer.
    Track t(0.7, false);
    t.add(Note{.start = 0,
               .length = 0.35,
               .freq = midi_hz(88),
               .gain = 0.45f,
               .env = {0.002, 0.16, 0.08},
               .timbre = chime});
    t.add(Note{.start = 0.09,
               .length = 0.58,
               .freq = midi_hz(95),
               .gain = 0.5f,
               .env = {0.002, 0.22, 0.12},
               .timbre = chime});
    return t;
}

Track countdown_sound() {
    Track t(0.2, false);
    t.add(Note{.start = 0,
               .length = 0.18,
               .freq = midi_hz(76),
               .gain = 0.5f,
               .env = {0.008, 0.25, 0.06},
               .timbre = soft});
    return t;
}

Track go_sound() {
    // An octave and a fifth above the countdown beep, as a dyad, so it reads as the last one.
    Track t(0.36, false);
    for (int note : {83, 88})
        t.add(Note{.start = 0,
                   .length = 0.34,
                   .freq = midi_hz(note),
                   .gain = 0.35f,
                   .env = {0.008, 0.4, 0.12},
                   .timbre = soft});
    return t;
}

Track dronehit_sound() {
    // A low thump that falls away, a muffled burst and a small falling zap on top.
    Track t(0.34, false);
    t.add(Note{.start = 0,
               .length = 0.3,
               .freq = 160,
               .freq_end = 50,
               .gain = 0.8f,
               .env = {0.002, 0.09, 0.06},
               .timbre = warm});
    t.add(Noise{.start = 0,
                .length = 0.2,
                .gain = 0.6f,
                .env = {0.001, 0.05, 0.05},
                .centre = 450,
                .centre_end = 150,
                .resonance = 0.7,
                .seed = 5});
    t.add(Note{.start = 0.005,
               .length = 0.15,
               .freq = 1200,
               .freq_end = 300,
               .gain = 0.12f,
               .env = {0.001, 0.05, 0.03},
               .timbre = soft});
    return t;
}

Track shot_sound() {
    // A short falling blip with a puff of air: a shot let go from above, softer than a hit.
    Track t(0.16, false);
    t.add(Note{.start = 0,
               .length = 0.12,
               .freq = 1400,
               .freq_end = 520,
               .gain = 0.35f,
               .env = {0.002, 0.04, 0.04},
               .timbre = soft});
    t.add(Noise{.start = 0,
                .length = 0.06,
                .gain = 0.12f,
                .env = {0.001, 0.015, 0.02},
                .centre = 3000,
                .centre_end = 1200,
                .resonance = 1,
                .seed = 11});
    return t;
}

Track gameover_sound() {
    // G, E, C falling; the last one held with a little vibrato.
    Track t(1.45, false);
    t.add(Note{.start = 0,
               .length = 0.36,
               .freq = midi_hz(67),
               .gain = 0.5f,
               .env = {0.015, 0.5, 0.12},
               .timbre = warm});
    t.add(Note{.start = 0.3,
               .length = 0.36,
               .freq = midi_hz(64),
               .gain = 0.5f,
               .env = {0.015, 0.5, 0.12},
               .timbre = warm});
    t.add(Note{.start = 0.6,
               .length = 0.82,
               .freq = midi_hz(60),
               .gain = 0.55f,
               .env = {0.015, 0.7, 0.3},
               .timbre = warm,
               .vibrato_rate = 5,
               .vibrato_depth = 0.004});
    return t;
}

Track bubblepop_sound() {
    Track t(0.08, false);
    t.add(Note{.start = 0,
               .length = 0.06,
               .freq = 350,
               .freq_end = 1100,
               .gain = 0.7f,
               .env = {0.001, 0.02, 0.015}});
    t.add(Noise{.start = 0,
                .length = 0.012,
                .gain = 0.2f,
                .env = {0.0005, 0.004, 0.004},
                .centre = 2500,
                .resonance = 1,
                .seed = 9});
    return t;
}

Track shieldblock_sound() {
    // A glassy ping as something glances off the bubble, over a soft muffled knock.
    Track t(0.25, false);
    t.add(Note{.start = 0,
               .length = 0.2,
               .freq = 1480,
               .freq_end = 1180,
               .gain = 0.45f,
               .env = {0.002, 0.05, 0.12}});
    t.add(Noise{.start = 0,
                .length = 0.05,
                .gain = 0.3f,
                .env = {0.001, 0.015, 0.03},
                .centre = 600,
                .resonance = 1,
                .seed = 17});
    return t;
}

Track collectbubble_sound() {
    // A quick rising arpeggio with a wavering shimmer over a soft upward glide.
    Track t(0.8, false);
    const int notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i)
        t.add(Note{.start = 0.06 * i,
                   .length = 0.42,
                   .freq = midi_hz(notes[i]),
                   .gain = 0.3f,
                   .env = {0.01, 0.2, 0.14},
                   .timbre = soft,
                   .vibrato_rate = 7,
                   .vibrato_depth = 0.006});
    t.add(Note{.start = 0,
               .length = 0.5,
               .freq = 600,
               .freq_end = 1800,
               .gain = 0.15f,
               .env = {0.05, 0, 0.2}});
    t.add(Noise{.start = 0.05,
                .length = 0.5,
                .gain = 0.08f,
                .env = {0.1, 0, 0.25},
                .centre = 6000,
                .centre_end = 9000,
                .resonance = 1.5,
                .seed = 13});
    return t;
}

Track boost_sound() {
    // Air rushing past: band-passed noise sweeping up, swelling and fading.
    Track t(0.8, false);
    t.add(Noise{.start = 0,
                .length = 0.8,
                .gain = 1,
                .env = {0.25, 0, 0.45},
                .centre = 300,
                .centre_end = 2200,
                .resonance = 1.5,
                .seed = 7});
    t.add(Noise{.start = 0,
                .length = 0.75,
                .gain = 0.5f,
                .env = {0.2, 0, 0.4},
                .centre = 200,
                .centre_end = 900,
                .resonance = 0.8,
                .seed = 11});
    return t;
}

Track drone_sound() {
    // Two rotors 1.5 Hz apart beat three times in the loop; the blade whup pulses 60 times.
    // Every partial starts at phase zero and the whup at zero level, so the loop starts silent.
    constexpr double seconds = 2.0;
    constexpr Partial hum[] = {{1, 1}, {2, 0.45f}, {3, 0.25f}, {4, 0.12f}, {5, 0.06f}};
    constexpr Envelope steady{0, 0, 0};
    Track t(seconds, true);
    t.add(Note{
        .start = 0, .length = seconds, .freq = 110, .gain = 0.35f, .env = steady, .timbre = hum});
    t.add(Note{
        .start = 0, .length = seconds, .freq = 111.5, .gain = 0.25f, .env = steady, .timbre = hum});
    t.add(Noise{.start = 0,
                .length = seconds,
                .gain = 0.35f,
                .env = steady,
                .centre = 700,
                .resonance = 0.8,
                .seed = 17,
                .pulse_rate = 30});
    return t;
}

} // namespace dw::sounds

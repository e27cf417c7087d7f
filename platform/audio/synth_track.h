#pragma once

#include "platform/engine/assets.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng::synth {

inline constexpr int sample_rate = 44100;

// How a note swells and fades. Every note starts and ends at exactly zero: a raised-cosine
// attack, an exponential decay while it sounds, and a raised-cosine release that ends with the
// note, so nothing clicks.
struct Envelope {
    double attack = 0.005;  // seconds to full level
    double decay_tau = 0;   // seconds for the level to fall to 1/e; 0 holds the level
    double release = 0.020; // seconds of fade-out at the end of the note
};

// One sine partial of a timbre, as a multiple of the note's frequency.
struct Partial {
    double ratio = 1;
    float gain = 1;
};

struct Note {
    double start = 0;    // seconds
    double length = 0.1; // seconds, release included
    double freq = 440;
    double freq_end = 0; // > 0: glides (exponentially) to this frequency over the note
    float gain = 0.5f;
    Envelope env;
    std::span<const Partial> timbre = {}; // empty: a plain sine
    double vibrato_rate = 0;              // Hz
    double vibrato_depth = 0;             // fraction of the frequency
};

// Filtered noise: white noise through a band-pass, for breath, brushes and whooshes.
struct Noise {
    double start = 0;
    double length = 0.1;
    float gain = 0.1f;
    Envelope env;
    double centre = 1000;   // Hz, band-pass centre at the start
    double centre_end = 0;  // > 0: glides to this centre over the noise
    double resonance = 0.7; // 0.5 broad .. 4 narrow
    uint32_t seed = 1;      // fixed seeds keep every sound the same from run to run
    double pulse_rate = 0;  // > 0: chopped by a smooth pulse at this rate (a rotor's whup)
};

// A mono float buffer that sounds are mixed into. A looping track wraps what is written past its
// end back to its start, so the join is the music going on.
class Track {
  public:
    Track(double seconds, bool loop);

    size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(size()) / sample_rate; }
    bool loop() const { return loop_; }
    const std::vector<float>& samples() const { return samples_; }

    void add(const Note& note);
    void add(const Noise& noise);
    // Mixes in samples made elsewhere, starting at `start` seconds.
    void add(std::span<const float> samples, double start);
    // Scales the track so that its loudest sample sits at `peak` (of full scale) and converts it.
    SoundClip to_clip(std::string name, float peak) const;

  private:
    std::vector<float> samples_;
    bool loop_;
};

// A note or a noise on its own, from its own start: the samples `Track::add` mixes in.
std::vector<float> render(const Note& note);
std::vector<float> render(const Noise& noise);

// Equal temperament from MIDI note numbers: 69 is A4 = 440 Hz.
double midi_hz(int note);

// The level the game's sounds peak at: -6 dBFS.
inline constexpr float gentle_peak = 0.501f;

} // namespace eng::synth

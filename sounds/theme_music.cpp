/*
 * Builds two looping pieces of music as synthesised tracks from tables of chords and melody notes.
 * Each theme function sets the length of a beat, makes a Score of a fixed number of beats, writes
 * the accompaniment bar by bar, lays the tune over it and takes the track out. Positions are in
 * beats but envelopes and many note lengths are in seconds, so a new tempo moves those notes
 * without stretching them. Score turns beats into seconds and trims whatever would run past the
 * loop point.
 */
#include "sounds/theme_music.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace dw::sounds {

using namespace eng::synth;

namespace {

// A note of a tune, placed in beats.
struct Step {
    double beat;
    int note;
    double beats;
};

// Writes notes into a looping track, in beats, cutting any note short so that it has died away
// by the loop point: the loop then starts and ends in silence and joins without a click.
// A tune repeats itself, so each distinct note is made once and copied where it recurs.
class Score {
  public:
    Score(double beat_seconds, int beats)
        : beat_(beat_seconds), track_(beat_seconds * beats, true) {}

    // The start goes to the track apart from the note, so the rendered samples do not depend on
    // the place and can be added anywhere. A note that begins at or after the loop point is
    // dropped.
    void add(Note n, double at_beat) {
        double start = at_beat * beat_;
        n.start = 0;
        n.length = std::min(n.length, track_.seconds() - start);
        if (n.length <= 0) return;
        // The key is taken after the cut, so a shortened note is never mixed up with its
        // full-length form. The timbre counts by address: spans that start at the same partial
        // must have the same length. A Note field that begins to vary between notes has to join
        // the key, or the wrong samples are reused.
        NoteKey key{n.freq,         n.freq_end,      n.length,      n.gain,
                    n.env.attack,   n.env.decay_tau, n.env.release, n.timbre.data(),
                    n.vibrato_rate, n.vibrato_depth};
        auto [it, is_new] = made_.try_emplace(key);
        if (is_new) it->second = render(n);
        track_.add(it->second, start);
    }
    // Noise is not cached, as each hit in the themes has its own seed. The start must be set
    // first, because the cut is measured from it.
    void add(Noise n, double at_beat) {
        n.start = at_beat * beat_;
        n.length = std::min(n.length, track_.seconds() - n.start);
        if (n.length > 0) track_.add(n);
    }
    // Moves the track out, so the Score is spent afterwards.
    Track take() { return std::move(track_); }

  private:
    using NoteKey = std::tuple<double, double, double, float, double, double, double,
                               const Partial*, double, double>;
    double beat_;
    Track track_;
    std::map<NoteKey, std::vector<float>> made_;
};

constexpr Partial pad_tone[] = {{1, 1}, {2, 0.25f}};
constexpr Partial bass_tone[] = {{1, 1}, {2, 0.4f}, {3, 0.15f}};
constexpr Partial lead_tone[] = {{1, 1}, {2, 0.2f}, {3, 0.06f}};
constexpr Partial pluck_tone[] = {{1, 1}, {3, 0.1f}};
constexpr Partial tine_tone[] = {{1, 1}, {2, 0.12f}, {4, 0.03f}};

struct Chord {
    int root; // the bass note
    // A triad fills three places and leaves the fourth 0; count keeps the loops from playing it as
    // a note.
    int tones[4];
    int count;
};

} // namespace

Track run_theme() {
    constexpr double beat = 0.5;
    const Chord bars[] = {
        {48, {60, 64, 67}, 3}, {43, {59, 62, 67}, 3}, {45, {60, 64, 69}, 3}, {41, {60, 65, 69}, 3},
        {48, {60, 64, 67}, 3}, {43, {59, 62, 67}, 3}, {41, {60, 65, 69}, 3}, {43, {59, 62, 67}, 3},
    };
    // One row a bar. The last note starts at beat 31 and sounds for 0.75 * 0.5 * 0.95 = 0.36 s, so
    // it ends at about 15.86 s, before the loop point at 16 s.
    const Step tune[] = {
        {0, 76, 1},    {1, 79, 1},      {2, 76, 1},     {3, 72, 1},      // C
        {4, 74, 1.5},  {5.5, 71, 0.5},  {6, 74, 2},                      // G
        {8, 72, 1},    {9, 76, 1},      {10, 81, 1.5},  {11.5, 79, 0.5}, // Am
        {12, 81, 1},   {13, 79, 1},     {14, 77, 2},                     // F
        {16, 79, 1},   {17, 84, 1},     {18, 79, 1},    {19, 76, 1},     // C
        {20, 74, 1},   {21, 79, 1},     {22, 83, 2},                     // G
        {24, 81, 1.5}, {25.5, 79, 0.5}, {26, 77, 1},    {27, 76, 1},     // F
        {28, 74, 2},   {30, 71, 1},     {31, 74, 0.75},                  // G
    };
    Score s(beat, 32);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = bars[bar];
        double b = 4.0 * bar;
        // Each pad is written 0.25 s longer than its 2 s bar, so neighbouring chords overlap. The
        // last bar starts at 14 s, and there add() cuts 2.25 s to 2 s.
        for (int i = 0; i < c.count; ++i)
            s.add(Note{.length = 4 * beat + 0.25,
                       .freq = midi_hz(c.tones[i]),
                       .gain = 0.07f,
                       .env = {0.3, 0, 0.45},
                       .timbre = pad_tone},
                  b);
        // The root on the first beat and the fifth, 7 semitones up, on the third: 48 then 55 in
        // bar 0.
        for (int half = 0; half < 2; ++half) {
            int note = c.root + (half ? 7 : 0);
            s.add(Note{.length = 0.95,
                       .freq = midi_hz(note),
                       .gain = 0.22f,
                       .env = {0.01, 0.5, 0.12},
                       .timbre = bass_tone},
                  b + 2 * half);
        }
        // Indices into tones, so each chord here needs at least three. Raised an octave, bar 0
        // gives 72 76 79 76, twice.
        const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            s.add(Note{.length = 0.45,
                       .freq = midi_hz(c.tones[pattern[e]] + 12),
                       .gain = 0.06f,
                       .env = {0.004, 0.25, 0.08},
                       .timbre = pluck_tone},
                  b + 0.5 * e);
            // Off-beats only. The seed differs for every hit, from 2 in bar 0 to 64 in bar 7.
            if (e % 2 == 1)
                s.add(Noise{.length = 0.06,
                            .gain = 0.05f,
                            .env = {0.002, 0.015, 0.02},
                            .centre = 7000,
                            .resonance = 1.2,
                            .seed = static_cast<uint32_t>(bar * 8 + e + 1)},
                      b + 0.5 * e);
        }
    }
    for (const Step& st : tune)
        s.add(Note{.length = st.beats * beat * 0.95,
                   .freq = midi_hz(st.note),
                   .gain = 0.16f,
                   .env = {0.02, 0.9, 0.1},
                   .timbre = lead_tone,
                   .vibrato_rate = 5,
                   .vibrato_depth = 0.003},
              st.beat);
    return s.take();
}

Track home_theme() {
    constexpr double beat = 60.0 / 84; // a whole number of samples: 31500
    const Chord bars[] = {
        {41, {53, 57, 60, 64}, 4},
        {40, {52, 55, 59, 62}, 4},
        {38, {50, 53, 57, 60}, 4},
        {36, {48, 52, 55, 59}, 4},
    };
    const Step tune[] = {
        {1, 72, 1},   {2, 76, 2},                      // Fmaj7
        {5, 74, 1},   {6, 71, 1},     {7, 67, 1},      // Em7
        {8.5, 69, 1}, {9.5, 72, 1},   {10.5, 77, 1.5}, // Dm7
        {12, 76, 2},  {14, 71, 1.25},                  // Cmaj7
    };
    Score s(beat, 16);
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = bars[bar];
        double b = 4.0 * bar;
        // The tones are spread by a fraction of a beat: the fourth starts 0.18 beats, about 0.13
        // s, after the first.
        for (int i = 0; i < c.count; ++i) {
            // A slow strum, then a softer touch of the same chord on the off-beat of beat 3.
            s.add(Note{.length = 2.8,
                       .freq = midi_hz(c.tones[i]),
                       .gain = 0.09f,
                       .env = {0.006, 1.8, 0.4},
                       .timbre = tine_tone},
                  b + 0.06 * i);
            // In the last bar at most 1.5 beats, about 1.07 s, are left from here, so add()
            // shortens the 1.5 s touch.
            s.add(Note{.length = 1.5,
                       .freq = midi_hz(c.tones[i]),
                       .gain = 0.05f,
                       .env = {0.006, 1.0, 0.3},
                       .timbre = tine_tone},
                  b + 2.5 + 0.04 * i);
        }
        s.add(Note{.length = 2.6,
                   .freq = midi_hz(c.root),
                   .gain = 0.2f,
                   .env = {0.03, 1.2, 0.3},
                   .timbre = bass_tone},
              b);
        s.add(Note{.length = 0.6,
                   .freq = midi_hz(c.root + 7),
                   .gain = 0.14f,
                   .env = {0.03, 0.5, 0.2},
                   .timbre = bass_tone},
              b + 3);
        // Beats counted from 0, so the second and fourth of the bar; the seeds run from 101 to 115
        // without a repeat.
        for (int brush : {1, 3})
            s.add(Noise{.length = 0.15,
                        .gain = 0.025f,
                        .env = {0.01, 0.05, 0.06},
                        .centre = 2500,
                        .resonance = 0.6,
                        .seed = static_cast<uint32_t>(bar * 4 + brush + 100)},
                  b + brush);
    }
    for (const Step& st : tune)
        s.add(Note{.length = st.beats * beat * 0.95,
                   .freq = midi_hz(st.note),
                   .gain = 0.12f,
                   .env = {0.05, 1.2, 0.25},
                   .timbre = pad_tone,
                   .vibrato_rate = 4.5,
                   .vibrato_depth = 0.004},
              st.beat);
    return s.take();
}

} // namespace dw::sounds

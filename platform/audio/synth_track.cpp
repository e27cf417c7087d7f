#include "platform/audio/synth_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::synth {

namespace {

constexpr double two_pi = 2 * std::numbers::pi;
constexpr double seconds_per_sample = 1.0 / sample_rate;
constexpr int max_harmonic = 32;

// sin(2*pi*x) for x >= -0.5 in cycles: folded without branches into a quarter cycle and
// evaluated by a short odd polynomial, exact to a few parts in a million.
double sine_cycles(double x) {
    double r = x - static_cast<double>(static_cast<long long>(x + 0.5)); // [-0.5, 0.5]
    double a = std::fabs(r);
    double q = 0.25 - std::fabs(a - 0.25); // [0, 0.25], same sine as a
    double z = two_pi * q, z2 = z * z;
    double s = z * (1 + z2 * (-1.0 / 6 + z2 * (1.0 / 120 + z2 * (-1.0 / 5040 + z2 / 362880))));
    return std::copysign(s, r);
}

// The harmonic number of a partial, or 0 when its ratio is not a small whole number.
int harmonic_of(const Partial& p) {
    double k = std::round(p.ratio);
    return std::fabs(p.ratio - k) < 1e-9 && k >= 1 && k <= max_harmonic ? static_cast<int>(k) : 0;
}

// A unit phasor turned by a fixed angle every sample: the cosine and sine of a steadily growing
// angle for one complex multiply each.
class Rotor {
  public:
    Rotor(double start_cycles, double step_cycles)
        : c_(std::cos(two_pi * start_cycles)), s_(std::sin(two_pi * start_cycles)),
          dc_(std::cos(two_pi * step_cycles)), ds_(std::sin(two_pi * step_cycles)) {}
    double cos() const { return c_; }
    double sin() const { return s_; }
    void step() {
        double c = c_ * dc_ - s_ * ds_;
        s_ = s_ * dc_ + c_ * ds_;
        c_ = c;
    }

  private:
    double c_, s_, dc_, ds_;
};

// One period of the whole-number harmonics of a timbre, read with linear interpolation: a note
// then costs a table look-up per sample whatever its timbre, which keeps the long music loops
// quick to make. The interpolation error stays below -100 dB for the harmonics used here.
class Wavetable {
  public:
    explicit Wavetable(std::span<const Partial> timbre) : table_(size + 1, 0.0) {
        for (const Partial& p : timbre) {
            int k = harmonic_of(p);
            if (!k) continue;
            for (int j = 0; j <= size; ++j)
                table_[static_cast<size_t>(j)] +=
                    p.gain * sine_cycles(static_cast<double>(k) * j / size);
        }
    }
    double at(double phase) const {
        double x = (phase - static_cast<double>(static_cast<long long>(phase))) * size;
        auto j = static_cast<size_t>(x);
        double f = x - static_cast<double>(j);
        return table_[j] + f * (table_[j + 1] - table_[j]);
    }

  private:
    static constexpr int size = 2048;
    std::vector<double> table_;
};

size_t to_samples(double seconds) {
    return static_cast<size_t>(std::llround(std::max(0.0, seconds) * sample_rate));
}

// Multiplies a note's samples by its envelope times `gain`: zero at the first sample and at the
// last. Attack and release are raised cosines, 0.5 - 0.5 cos(pi x), with x rising 0..1 over the
// attack and falling to 0 over the release; each is at most half the note, so they never meet.
void shape(std::vector<float>& s, const Envelope& env, double gain) {
    size_t n = s.size();
    double step = env.decay_tau > 0 ? std::exp(-1.0 / (env.decay_tau * sample_rate)) : 1.0;
    double level = gain;
    for (float& v : s) {
        v = static_cast<float>(v * level);
        level *= step;
    }
    size_t attack = std::min(n / 2, to_samples(env.attack));
    Rotor rise(0, attack ? 0.5 / static_cast<double>(attack) : 0);
    for (size_t i = 0; i < attack; ++i, rise.step())
        s[i] = static_cast<float>(s[i] * (0.5 - 0.5 * rise.cos()));
    size_t release = std::min(n / 2, to_samples(env.release));
    if (!release) return;
    Rotor fall(0.5 * static_cast<double>(release - 1) / release,
               -0.5 / static_cast<double>(release));
    for (size_t i = n - release; i < n; ++i, fall.step())
        s[i] = static_cast<float>(s[i] * (0.5 - 0.5 * fall.cos()));
}

// Deterministic white noise in [-1, 1].
class WhiteNoise {
  public:
    explicit WhiteNoise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t state_;
};

// A state-variable band-pass, normalised to unit gain at its centre.
class BandPass {
  public:
    explicit BandPass(double resonance) : damping_(1.0 / std::max(0.5, resonance)) {}
    void tune(double centre_hz) {
        double fc = std::clamp(centre_hz, 20.0, sample_rate / 6.0);
        f_ = 2 * std::sin(std::numbers::pi * fc / sample_rate);
    }
    double step(double in) {
        low_ += f_ * band_;
        double high = in - low_ - damping_ * band_;
        band_ += f_ * high;
        return band_ * damping_;
    }

  private:
    double damping_, f_ = 0, low_ = 0, band_ = 0;
};

double glide(double from, double to, double fraction) {
    return to > 0 ? from * std::pow(to / from, fraction) : from;
}

// Fills `s` from the timbre at the fundamental phase that `next_phase` gives sample by sample.
template <class NextPhase>
void oscillate(std::vector<float>& s, std::span<const Partial> timbre, NextPhase next_phase) {
    Wavetable wave(timbre);
    std::vector<Partial> others; // partials off the harmonic series, as a bell has
    for (const Partial& p : timbre)
        if (!harmonic_of(p)) others.push_back(p);
    for (size_t i = 0; i < s.size(); ++i) {
        double phase = next_phase(i);
        double sum = wave.at(phase);
        for (const Partial& p : others)
            sum += p.gain * sine_cycles(p.ratio * phase);
        s[i] = static_cast<float>(sum);
    }
}

} // namespace

double midi_hz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::vector<float> render(const Note& note) {
    static constexpr Partial plain[] = {{1, 1}};
    std::span<const Partial> timbre = note.timbre.empty() ? plain : note.timbre;
    std::vector<float> s(to_samples(note.length));
    const double step = note.freq * seconds_per_sample; // cycles per sample
    if (note.freq_end > 0) {
        double phase = 0;
        const double from = note.freq, to = note.freq_end, length = note.length;
        oscillate(s, timbre, [&](size_t i) {
            double here = phase;
            phase += glide(from, to, static_cast<double>(i) * seconds_per_sample / length) *
                     seconds_per_sample;
            return here;
        });
    } else if (note.vibrato_depth != 0) {
        double phase = 0;
        const double depth = note.vibrato_depth;
        Rotor vibrato(0, note.vibrato_rate * seconds_per_sample);
        oscillate(s, timbre, [&](size_t) {
            double here = phase;
            phase += step * (1 + depth * vibrato.sin());
            vibrato.step();
            return here;
        });
    } else {
        // From the sample index, exactly: long notes never drift, and loops stay periodic.
        oscillate(s, timbre, [step](size_t i) { return static_cast<double>(i) * step; });
    }
    shape(s, note.env, note.gain);
    return s;
}

std::vector<float> render(const Noise& noise) {
    std::vector<float> s(to_samples(noise.length));
    WhiteNoise white(noise.seed);
    BandPass filter(noise.resonance);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) * seconds_per_sample;
        if (i % 16 == 0) filter.tune(glide(noise.centre, noise.centre_end, t / noise.length));
        double v = filter.step(white.next());
        if (noise.pulse_rate > 0) {
            double p = sine_cycles(noise.pulse_rate * t / 2); // 0.5 - 0.5 cos, from zero
            v *= p * p;
        }
        s[i] = static_cast<float>(v);
    }
    shape(s, noise.env, noise.gain);
    return s;
}

Track::Track(double seconds, bool loop) : samples_(to_samples(seconds), 0.0f), loop_(loop) {}

void Track::add(const Note& note) {
    add(render(note), note.start);
}

void Track::add(const Noise& noise) {
    add(render(noise), noise.start);
}

void Track::add(std::span<const float> samples, double start) {
    size_t size = samples_.size(), at = to_samples(start);
    if (size == 0) return;
    if (loop_) at %= size;
    // In runs that do not cross the end, so the inner loop is a plain sum.
    while (!samples.empty() && at < size) {
        size_t run = std::min(samples.size(), size - at);
        float* dst = samples_.data() + at;
        for (size_t j = 0; j < run; ++j)
            dst[j] += samples[j];
        samples = samples.subspan(run);
        at = loop_ ? 0 : size;
    }
}

SoundClip Track::to_clip(std::string name, float peak) const {
    float loudest = 0;
    for (float s : samples_)
        loudest = std::max(loudest, std::abs(s));
    float scale = loudest > 0 ? peak * 32767.0f / loudest : 0.0f;
    SoundClip clip;
    clip.name = std::move(name);
    clip.rate = sample_rate;
    clip.samples.resize(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        float v = std::clamp(samples_[i] * scale, -32767.0f, 32767.0f);
        clip.samples[i] = static_cast<int16_t>(v < 0 ? v - 0.5f : v + 0.5f);
    }
    return clip;
}

} // namespace eng::synth

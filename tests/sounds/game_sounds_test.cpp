/*
 * Holds the synthesised game sounds to measurable rules: length, rate, peak level, quiet ends,
 * smooth loops, relative pitch and repeatability. A table of expected sounds drives the tests run
 * for each sound and also serves as the full list of names, so a new recipe needs a row there. The
 * samples come from a cache filled on first use, which the tests share and only read. The last
 * test goes through the assets instead and compares what they deliver with that cache.
 */
#include "sounds/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <set>
#include <string>

namespace {

// The largest 16-bit sample. The level test refuses this value and its negative, so -32768 is
// refused as well.
constexpr int full_scale = 32767;

// Made once: the music loops are slow to make in an unoptimised build.
const eng::SoundClip& sound(const std::string& name) {
    // Filled by the first call and kept until the program ends, so the returned references stay
    // valid. A name without a recipe makes at() throw.
    static const std::map<std::string, eng::SoundClip> all = [] {
        std::map<std::string, eng::SoundClip> out;
        // Each listed recipe must yield a clip, since the result is dereferenced unchecked.
        for (const eng::SoundRecipe& r : dw::game_sound_recipes())
            out.emplace(r.name, *dw::synthesise_game_sound(r.name));
        return out;
    }();
    return all.at(name);
}

// The range is in samples, not seconds, and its end is cut to the clip's length. Samples are
// widened to int, so the size of -32768 is representable.
int peak(const eng::SoundClip& c, size_t from = 0, size_t to = SIZE_MAX) {
    int p = 0;
    for (size_t i = from; i < std::min(to, c.samples.size()); ++i)
        p = std::max(p, std::abs(static_cast<int>(c.samples[i])));
    return p;
}

// Sign changes per second over [from, to) seconds: a rough pitch.
double crossings_per_second(const eng::SoundClip& c, double from, double to) {
    // A plain tone changes sign twice a cycle, so 440 Hz gives about 880; the figures are good for
    // comparing, not as frequencies. The window must lie inside the clip, as the samples are read
    // without a range check.
    auto a = static_cast<size_t>(from * c.rate), b = static_cast<size_t>(to * c.rate);
    int n = 0;
    for (size_t i = a + 1; i < b; ++i)
        if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++n;
    return n / (to - from);
}

struct Expected {
    const char* name;
    bool loop;
    double min_seconds, max_seconds;
};

// The seconds are inclusive bounds, narrow enough to tell a short effect from a loop but loose
// enough to allow retuning.
const Expected expected[] = {
    {"click", false, 0.01, 0.15},       {"star", false, 0.2, 1.0},
    {"countdown", false, 0.05, 0.4},    {"go", false, 0.1, 0.6},
    {"dronehit", false, 0.1, 0.6},      {"shot", false, 0.05, 0.3},
    {"gameover", false, 0.6, 2.0},      {"bubblepop", false, 0.03, 0.3},
    {"collectbubble", false, 0.2, 1.2}, {"boost", false, 0.3, 1.2},
    {"shieldblock", false, 0.1, 0.5},   {"drone", true, 1.0, 4.0},
    {"theme", true, 8.0, 16.0},         {"home_theme", true, 8.0, 16.0},
};

// GoogleTest finds this by argument lookup and prints the sound's name for the parameter instead
// of its raw bytes.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

class EverySound : public ::testing::TestWithParam<Expected> {};

TEST_P(EverySound, IsMadeShortOrLoopingAsNamed) {
    const Expected& e = GetParam();
    // The begin and end come from separate calls, so the recipes must be one lasting container.
    // Both names are compared as text, not as pointers.
    auto recipe = std::find_if(dw::game_sound_recipes().begin(), dw::game_sound_recipes().end(),
                               [&](auto& r) { return std::string(r.name) == e.name; });
    ASSERT_NE(recipe, dw::game_sound_recipes().end());
    EXPECT_EQ(recipe->loop, e.loop);
    const eng::SoundClip& c = sound(e.name);
    EXPECT_EQ(c.name, e.name);
    EXPECT_EQ(c.rate, 44100);
    EXPECT_GE(c.seconds(), e.min_seconds);
    EXPECT_LE(c.seconds(), e.max_seconds);
}

TEST_P(EverySound, PeaksNearMinusSixDecibelsWithoutClipping) {
    const eng::SoundClip& c = sound(GetParam().name);
    ASSERT_FALSE(c.samples.empty());
    // Half of full scale is about -6.02 dB; the bounds let the peak lie roughly between 14,640 and
    // 17,400. A silent clip gives minus infinity and fails the lower one.
    double dbfs = 20 * std::log10(static_cast<double>(peak(c)) / full_scale);
    EXPECT_GT(dbfs, -7.0);
    EXPECT_LT(dbfs, -5.5);
    EXPECT_TRUE(std::none_of(c.samples.begin(), c.samples.end(),
                             [](int16_t s) { return s >= full_scale || s <= -full_scale; }));
}

TEST_P(EverySound, StartsFromSilence) {
    // The device starts every clip from zero: a loud first sample would click.
    const eng::SoundClip& c = sound(GetParam().name);
    ASSERT_FALSE(c.samples.empty());
    // Integer division makes the limit 327, about one percent of full scale.
    EXPECT_LE(std::abs(c.samples.front()), full_scale / 100);
}

TEST_P(EverySound, EndsInSilenceOrJoinsItsStartSmoothly) {
    const eng::SoundClip& c = sound(GetParam().name);
    const auto& s = c.samples;
    ASSERT_GT(s.size(), 3u);
    if (!GetParam().loop) {
        EXPECT_LE(std::abs(s.back()), full_scale / 100);
        return;
    }
    // Across the loop point the wave must step and bend no more than it does anywhere inside.
    auto at = [&](size_t i) { return static_cast<int>(s[i % s.size()]); };
    // A step is the difference of two neighbours, a bend the change between two successive steps.
    // Their largest values inside the clip become the limits for the join, so a bright sound is
    // allowed a rougher join than a soft one.
    int max_step = 0, max_bend = 0;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        max_step = std::max(max_step, std::abs(at(i + 1) - at(i)));
        max_bend = std::max(max_bend, std::abs(at(i + 1) - 2 * at(i) + at(i - 1)));
    }
    // Indexes wrap, so at(n) is the first sample and at(n + 1) the second. One step crosses the
    // join, and two bends do: one centred on the last sample, one on the first.
    size_t n = s.size();
    EXPECT_LE(std::abs(at(n) - at(n - 1)), max_step);
    EXPECT_LE(std::abs(at(n) - 2 * at(n - 1) + at(n - 2)), max_bend);
    EXPECT_LE(std::abs(at(n + 1) - 2 * at(n) + at(n - 1)), max_bend);
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, ::testing::ValuesIn(expected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundSynth, MakesExactlyTheNamedSoundsEachDifferent) {
    std::set<std::string> names;
    for (const eng::SoundRecipe& r : dw::game_sound_recipes())
        names.insert(r.name);
    std::set<std::string> wanted;
    for (const Expected& e : expected)
        wanted.insert(e.name);
    // Comparing whole sets catches a missing sound as well as an extra one.
    EXPECT_EQ(names, wanted);
    for (auto a = names.begin(); a != names.end(); ++a)
        for (auto b = std::next(a); b != names.end(); ++b)
            EXPECT_NE(sound(*a).samples, sound(*b).samples) << *a << " and " << *b;
}

TEST(SoundSynth, GivesTheSameSamplesEveryTimeAndNothingForAnUnknownName) {
    // The cache holds an earlier making, so this compares two separate runs of the synthesiser.
    for (const char* name : {"boost", "dronehit", "drone"})
        EXPECT_EQ(dw::synthesise_game_sound(name)->samples, sound(name).samples) << name;
    EXPECT_FALSE(dw::synthesise_game_sound("applause").has_value());
}

TEST(SoundSynth, PitchMovesTheWayEachSoundIsMeantTo) {
    struct Case {
        const char* lower;
        double lower_from, lower_to;
        const char* higher;
        double higher_from, higher_to;
    };
    // Each row names the window expected to be lower first. For gameover that is 0.75 to 1.3 s,
    // set against its own opening 0.02 to 0.28 s.
    const Case cases[] = {
        {"countdown", 0.02, 0.15, "go", 0.02, 0.25},              // go is the higher beep
        {"gameover", 0.75, 1.3, "gameover", 0.02, 0.28},          // three notes falling
        {"star", 0.02, 0.08, "star", 0.2, 0.5},                   // the second chime note is higher
        {"collectbubble", 0.0, 0.05, "collectbubble", 0.25, 0.4}, // rising
    };
    for (const Case& c : cases)
        EXPECT_LT(crossings_per_second(sound(c.lower), c.lower_from, c.lower_to),
                  crossings_per_second(sound(c.higher), c.higher_from, c.higher_to))
            << c.lower << " / " << c.higher;
}

TEST(SoundSynth, AddsEverySoundToTheAssetsByNameWithItsLengthBeforeItIsMade) {
    // Both ways of making must deliver the same samples. Each starts from empty assets, so nothing
    // made in one round can serve the other.
    for (eng::SoundMaking making :
         {eng::SoundMaking::when_played, eng::SoundMaking::in_background}) {
        eng::Assets assets;
        dw::add_game_sounds(assets, making);
        for (const Expected& e : expected) {
            const eng::SoundClip* c = assets.sound(e.name);
            ASSERT_NE(c, nullptr) << e.name;
            std::vector<int16_t> made = sound(e.name).samples;
            // The length a sound source plays for is known before the samples exist.
            EXPECT_EQ(c->length(), made.size()) << e.name;
            // Asking for the samples must give the finished clip in either mode, and the length
            // promised beforehand must still hold afterwards.
            EXPECT_EQ(c->pcm(), made) << e.name;
            EXPECT_EQ(c->length(), made.size()) << e.name;
        }
    }
}

} // namespace

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer_audio_output.h"
#include "platform/audio/silent_audio_output.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs against SDL's dummy audio driver, or a driver that does not exist, never real hardware.
struct AudioDriver {
    explicit AudioDriver(const char* name) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
    }
    ~AudioDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

eng::SoundClip tone() {
    eng::SoundClip c;
    c.name = "tone";
    for (int i = 0; i < 4410; ++i)
        c.samples.push_back(static_cast<int16_t>((i % 100 - 50) * 100));
    return c;
}

TEST(MixerAudioOutput, EachVoiceIsItsOwnChannel) {
    AudioDriver driver("dummy");
    std::string error;
    auto out = eng::MixerAudioOutput::open(error);
    ASSERT_NE(out, nullptr) << error;
    eng::SoundClip clip = tone();
    eng::AudioOutput::Voice a = out->open_voice(), b = out->open_voice();
    ASSERT_NE(a, b);

    // Loops, so that nothing here depends on how fast the dummy device drains.
    out->play(a, clip, true, 0.5f);
    out->play(b, clip, true, 1.0f);
    EXPECT_TRUE(out->channel_playing(a));
    EXPECT_EQ(out->channel_volume(a), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(out->channel_volume(b), MIX_MAX_VOLUME);

    out->set_volume(a, 0);
    out->pause(b);
    EXPECT_EQ(out->channel_volume(a), 0);
    EXPECT_TRUE(out->channel_paused(b));
    EXPECT_FALSE(out->channel_paused(a));
    out->resume(b);
    EXPECT_FALSE(out->channel_paused(b));

    out->stop(a);
    EXPECT_FALSE(out->channel_playing(a));
    EXPECT_TRUE(out->channel_playing(b));
    out->close_voice(b);
    EXPECT_FALSE(out->channel_playing(b));
    // A closed voice is handed out again.
    EXPECT_EQ(out->open_voice(), b);
}

TEST(MixerAudioOutput, GrowsBeyondTheMixersFirstChannels) {
    AudioDriver driver("dummy");
    std::string error;
    auto out = eng::MixerAudioOutput::open(error);
    ASSERT_NE(out, nullptr) << error;
    eng::SoundClip clip = tone();
    std::vector<eng::AudioOutput::Voice> voices;
    for (int i = 0; i < 20; ++i)
        voices.push_back(out->open_voice());
    for (auto v : voices)
        out->play(v, clip, true, 1.0f);
    for (auto v : voices)
        EXPECT_TRUE(out->channel_playing(v)) << v;
}

TEST(AudioDevice, PicksTheOutputForHowTheProgramRuns) {
    struct Case {
        const char* driver;
        bool windowed;
        bool mixer;
        size_t log_lines;
    };
    const Case cases[] = {
        {"dummy", false, false, 0}, // headless never opens a device
        {"dummy", true, true, 0},
        {"no-such-driver", true, false, 1}, // no device: said once, then silence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + (c.windowed ? " windowed" : " headless"));
        AudioDriver driver(c.driver);
        eng::Log log;
        log.set_echo(false);
        auto out = eng::open_audio_output(c.windowed, log);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(dynamic_cast<eng::MixerAudioOutput*>(out.get()) != nullptr, c.mixer);
        EXPECT_EQ(dynamic_cast<eng::SilentAudioOutput*>(out.get()) != nullptr, !c.mixer);
        EXPECT_EQ(log.lines().size(), c.log_lines);
    }
}

} // namespace

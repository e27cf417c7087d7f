#include "platform/audio/audio_device.h"
#include "platform/audio/mixer_audio_output.h"
#include "platform/audio/silent_audio_output.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"

#include <SDL.h>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>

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

// The bytes the mixer plays for a voice.
std::vector<uint8_t> playing_bytes(eng::AudioOutput::Voice voice) {
    Mix_Chunk* chunk = Mix_GetChunk(voice);
    if (!chunk || !Mix_Playing(voice)) return {};
    return {chunk->abuf, chunk->abuf + chunk->alen};
}

// A clip still being made when it is prepared: its samples come later, from another thread.
eng::SoundClip coming_tone(std::promise<std::vector<int16_t>>& samples) {
    eng::SoundClip c;
    c.name = "coming";
    c.coming_length = tone().samples.size();
    c.coming = samples.get_future().share();
    return c;
}

// A prepared clip plays the same bytes as one converted when it is played, whether its samples
// were there when it was prepared or came later; one that cannot play stays silent either way.
TEST(MixerAudioOutput, PreparedClipsPlayAsTheyWouldUnprepared) {
    AudioDriver driver("dummy");
    // The clips outlive the output, as a game's assets do.
    std::promise<std::vector<int16_t>> later;
    eng::SoundClip plain = tone(), coming = coming_tone(later), empty, slow_rate = tone();
    empty.name = "empty";
    slow_rate.rate = 11025;
    eng::SoundClip unprepared_plain = tone(), unprepared_slow = slow_rate, never = tone();
    std::string error;
    auto out = eng::MixerAudioOutput::open(error);
    ASSERT_NE(out, nullptr) << error;
    std::vector<const eng::SoundClip*> prepared = {&plain, &coming, &empty, &slow_rate, &plain};
    out->prepare(prepared);
    std::thread maker([&later] { later.set_value(tone().samples); });

    struct Case {
        const char* what;
        const eng::SoundClip& prepared;
        const eng::SoundClip& unprepared;
        bool plays;
    } cases[] = {
        {"plain", plain, unprepared_plain, true},
        {"made later", coming, unprepared_plain, true},
        {"another rate", slow_rate, unprepared_slow, true},
        {"empty", empty, empty, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::AudioOutput::Voice a = out->open_voice(), b = out->open_voice();
        out->play(a, c.prepared, true, 1.0f);
        out->play(b, c.unprepared, true, 1.0f);
        EXPECT_EQ(out->channel_playing(a), c.plays);
        std::vector<uint8_t> from_prepared = playing_bytes(a);
        EXPECT_EQ(from_prepared.empty(), !c.plays);
        EXPECT_TRUE(from_prepared == playing_bytes(b));
        out->close_voice(a);
        out->close_voice(b);
    }
    maker.join();
    // A clip prepared again, or never played, is freed with the output.
    out->prepare(prepared);
    out->prepare({&never});
}

// The device opened on another thread: the same output as open_audio_output() gives, a failure
// reported once on the thread that takes it, and SDL's audio stopped once the output is gone,
// taken or not.
TEST(AudioDevice, OpensBesideOtherWorkAndStopsWithItsOutput) {
    struct Case {
        const char* driver;
        bool taken;
        bool mixer;
        size_t log_lines;
    };
    const Case cases[] = {
        {"dummy", true, true, 0},
        {"dummy", false, true, 0},
        {"no-such-driver", true, false, 1},
        {"no-such-driver", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + (c.taken ? ", taken" : ", left"));
        AudioDriver driver(c.driver);
        eng::Log log;
        log.set_echo(false);
        eng::SoundClip clip = tone();
        {
            eng::SoundDeviceOpening opening;
            std::thread([&] { opening.open({&clip}); }).join();
            if (c.taken) {
                auto out = opening.take(log);
                ASSERT_NE(out, nullptr);
                auto* mixer = dynamic_cast<eng::MixerAudioOutput*>(out.get());
                EXPECT_EQ(mixer != nullptr, c.mixer);
                EXPECT_EQ(dynamic_cast<eng::SilentAudioOutput*>(out.get()) != nullptr, !c.mixer);
                if (mixer) {
                    eng::AudioOutput::Voice v = mixer->open_voice();
                    mixer->play(v, clip, true, 1.0f);
                    EXPECT_TRUE(mixer->channel_playing(v));
                }
                EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, c.mixer);
            }
        }
        EXPECT_EQ(log.lines().size(), c.log_lines);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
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

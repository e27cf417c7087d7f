/*
 * Drives audio sources in a small World against an output whose voices can be read back. Tests
 * start a world, provide the output as a service, add sources that play one of two clips, and
 * advance frames of real time; they then compare the source's own state with that of its voice. A
 * table of operation sequences covers play, pause, stop and mute, and further tests cover sources
 * that are switched off, destroyed or left without an output.
 */
#include "platform/audio/audio_source.h"
#include "platform/audio/register_audio.h"
#include "platform/audio/silent_audio_output.h"
#include "tests/support/world_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using State = eng::SilentAudioOutput::State;

// Only the length matters to these tests: the samples are all zero, and their number is the
// seconds times the clip's default rate.
eng::SoundClip clip_of(std::string name, double seconds) {
    eng::SoundClip c;
    c.name = std::move(name);
    c.samples.assign(static_cast<size_t>(seconds * c.rate), 0);
    return c;
}

struct AudioSourceTest : ::testing::Test {
    eng::SilentAudioOutput output; // outlives the World, whose sources hold its voices
    // Must stay declared after output, as members are destroyed in reverse order.
    test::WorldFixture fx;

    void SetUp() override {
        eng::register_audio_types(fx.types);
        // 0.45 s falls between two frames of 0.1 s, so a one-shot is clearly still playing at 0.4
        // s and over at 0.5 s.
        fx.assets.add_sound(clip_of("beep", 0.45));
        fx.assets.add_sound(clip_of("hum", 2.0));
    }
    eng::World& start_empty() {
        eng::World& w = fx.start_empty();
        w.services().provide<eng::AudioOutput>(&output);
        return w;
    }
    eng::AudioSource& source(const char* clip, bool loop = false) {
        eng::GameObject& o = fx.world->create_object(clip);
        auto* s = o.add_component<eng::AudioSource>();
        s->clip = fx.assets.sound(clip);
        s->loop = loop;
        return *s;
    }
    // Finds the voice by clip, not by source, so it can tell sources apart only while they play
    // different clips. When no voice matches it returns a default state, which is static so that
    // the reference stays valid after the call.
    const eng::SilentAudioOutput::VoiceState& voice_of(const eng::AudioSource& s) {
        for (int v = 0; v < 16; ++v)
            if (const auto* state = output.voice(v); state && state->clip == s.clip) return *state;
        static const eng::SilentAudioOutput::VoiceState none;
        return none;
    }
    // Frames of 0.1 s of real time.
    void seconds(double s) { fx.frames(static_cast<int>(s * 10 + 0.5), 0.1f); }
};

TEST_F(AudioSourceTest, PlaysOnAwakeEachTimeItsObjectIsSwitchedOn) {
    fx.scenes.add_scene("s.json", eng::Json::parse(R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource",
            "fields": {"clip": "hum", "loop": true, "playOnAwake": true}}]},
        {"name": "Later", "active": false, "components": [{"type": "AudioSource",
            "fields": {"clip": "beep", "playOnAwake": true}}]},
        {"name": "Quiet", "components": [{"type": "AudioSource",
            "fields": {"clip": "beep", "isPlaying": true, "playCount": 5}}]}]})"));
    fx.start();
    fx.world->services().provide<eng::AudioOutput>(&output);
    fx.frames(1);
    auto* music = fx.world->find("Music")->get_component<eng::AudioSource>();
    auto* later = fx.world->find_any("Later")->get_component<eng::AudioSource>();
    auto* quiet = fx.world->find("Quiet")->get_component<eng::AudioSource>();
    EXPECT_TRUE(music->is_playing());
    EXPECT_EQ(voice_of(*music).state, State::Playing);
    EXPECT_TRUE(voice_of(*music).loop);
    EXPECT_FALSE(later->is_playing());
    // State written in a scene file is not believed.
    EXPECT_FALSE(quiet->isPlaying);
    EXPECT_EQ(quiet->playCount, 0);

    // No frame runs between these switches: starting and stopping must take effect at once.
    later->game_object().set_active(true);
    EXPECT_TRUE(later->is_playing());
    later->game_object().set_active(false);
    EXPECT_FALSE(later->is_playing());
    EXPECT_EQ(voice_of(*later).state, State::Stopped);
    later->game_object().set_active(true);
    EXPECT_TRUE(later->is_playing());
    // One for each time it was switched on; being loaded switched off counted for nothing.
    EXPECT_EQ(later->playCount, 2);
}

TEST_F(AudioSourceTest, OneShotStopsWhenItsLengthHasPassedInRealTime) {
    // Audio goes on while the game is paused, so game time must not hold it.
    for (float scale : {1.0f, 0.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        // At scale 0 no game time passes, and at 0.5 only 0.25 s of it by the end, less than the
        // clip's 0.45 s, so a source that counted game time would still be playing.
        start_empty().set_time_scale(scale);
        eng::AudioSource& beep = source("beep");
        beep.play();
        seconds(0.4);
        EXPECT_TRUE(beep.is_playing());
        EXPECT_TRUE(beep.isPlaying);
        seconds(0.1);
        EXPECT_FALSE(beep.is_playing());
        EXPECT_FALSE(beep.isPlaying);
        EXPECT_EQ(voice_of(beep).state, State::Stopped);
    }
}

TEST_F(AudioSourceTest, LoopPlaysOnPastItsLength) {
    start_empty();
    eng::AudioSource& hum = source("hum", true);
    hum.play();
    // Two and a half times round the 2 s clip.
    seconds(5);
    EXPECT_TRUE(hum.is_playing());
    EXPECT_EQ(voice_of(hum).state, State::Playing);
}

// Operations as a scene's buttons call them: by name through the method table, or directly.
enum class Op { Play, Pause, Stop, Mute, Unmute, Wait };

struct OpsCase {
    const char* name;
    bool loop;
    std::vector<Op> ops;
    bool playing;
    State voice;
    float volume;
    int device_starts; // times the output was told to start the clip from its beginning
};

class AudioSourceOps : public AudioSourceTest, public ::testing::WithParamInterface<OpsCase> {
  protected:
    void run(eng::AudioSource& s, Op op) {
        // Looks the method up by name on the source's type, so these cases also need the three
        // names to be in its table.
        auto call = [&](const char* method) { s.type().method(method)->call(s, 0); };
        switch (op) {
        case Op::Play:
            call("Play");
            break;
        case Op::Pause:
            call("Pause");
            break;
        case Op::Stop:
            call("Stop");
            break;
        case Op::Mute:
            s.set_mute(true);
            break;
        case Op::Unmute:
            s.set_mute(false);
            break;
        case Op::Wait:
            // Three frames of 0.1 s: one wait leaves the 0.45 s clip playing, while two waits
            // spent playing run past its end.
            seconds(0.3);
            break;
        }
    }
};

TEST_P(AudioSourceOps, EndsInTheExpectedState) {
    const OpsCase& c = GetParam();
    start_empty();
    eng::AudioSource& s = source(c.loop ? "hum" : "beep", c.loop);
    // Neither the 0 of a muted voice nor the 1 expected where nothing was ever played, so the
    // result shows which value reached the output.
    s.volume = 0.8f;
    for (Op op : c.ops)
        run(s, op);
    EXPECT_EQ(s.is_playing(), c.playing);
    EXPECT_EQ(s.isPlaying, c.playing);
    EXPECT_EQ(voice_of(s).state, c.voice);
    EXPECT_FLOAT_EQ(voice_of(s).volume, c.volume);
    EXPECT_EQ(voice_of(s).starts, c.device_starts);
}

const OpsCase ops_cases[] = {
    {"Play", false, {Op::Play}, true, State::Playing, 0.8f, 1},
    {"PausePauses", false, {Op::Play, Op::Pause}, false, State::Paused, 0.8f, 1},
    // Resumed, not restarted: 0.3 + 0.3 s of a 0.45 s clip has run out.
    {"PlayAfterPauseResumes",
     false,
     {Op::Play, Op::Wait, Op::Pause, Op::Play, Op::Wait},
     false,
     State::Stopped,
     0.8f,
     1},
    {"PauseHoldsTheClipsTime",
     false,
     {Op::Play, Op::Wait, Op::Pause, Op::Wait, Op::Play},
     true,
     State::Playing,
     0.8f,
     1},
    // A one-shot played again starts over: 0.3 s after the second start it still plays.
    {"OneShotPlayedAgainRestarts",
     false,
     {Op::Play, Op::Wait, Op::Play, Op::Wait},
     true,
     State::Playing,
     0.8f,
     2},
    {"StopStops", false, {Op::Play, Op::Stop}, false, State::Stopped, 0.8f, 1},
    {"StopForgetsAPause",
     false,
     {Op::Play, Op::Pause, Op::Stop, Op::Play},
     true,
     State::Playing,
     0.8f,
     2},
    {"PauseWhileStoppedDoesNothing", false, {Op::Pause}, false, State::Stopped, 1.0f, 0},
    {"MutedPlaysAtZero", false, {Op::Mute, Op::Play}, true, State::Playing, 0.0f, 1},
    {"MuteWhilePlaying", true, {Op::Play, Op::Mute}, true, State::Playing, 0.0f, 1},
    {"UnmuteRestoresTheVolume",
     true,
     {Op::Play, Op::Mute, Op::Unmute},
     true,
     State::Playing,
     0.8f,
     1},
    {"LoopPlayedAgainGoesOn", true, {Op::Play, Op::Wait, Op::Play}, true, State::Playing, 0.8f, 1},
    {"PausedLoopResumes", true, {Op::Play, Op::Pause, Op::Play}, true, State::Playing, 0.8f, 1},
};

INSTANTIATE_TEST_SUITE_P(Sequences, AudioSourceOps, ::testing::ValuesIn(ops_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, MuteSetOnTheFieldReachesTheDeviceWithinAFrame) {
    start_empty();
    eng::AudioSource& hum = source("hum", true);
    hum.play();
    fx.frames(1);
    // Written past set_mute(), so the test runs a frame before it expects the output to know.
    hum.mute = true;
    fx.frames(1);
    EXPECT_FLOAT_EQ(voice_of(hum).volume, 0.0f);
    hum.mute = false;
    hum.volume = 0.25f;
    fx.frames(1);
    EXPECT_FLOAT_EQ(voice_of(hum).volume, 0.25f);
}

TEST_F(AudioSourceTest, SwitchedOffSourceStaysSilent) {
    start_empty();
    eng::AudioSource& beep = source("beep");
    beep.game_object().set_active(false);
    beep.play();
    EXPECT_FALSE(beep.is_playing());
    EXPECT_EQ(beep.playCount, 0);
    EXPECT_EQ(output.open_voices(), 0);
}

TEST_F(AudioSourceTest, DestroyedSourceGivesBackItsVoice) {
    start_empty();
    eng::AudioSource& beep = source("beep");
    beep.play();
    ASSERT_EQ(output.open_voices(), 1);
    fx.world->destroy(beep.game_object());
    // The voice is looked for only after a frame has followed destroy().
    fx.frames(1);
    EXPECT_EQ(output.open_voices(), 0);
}

TEST_F(AudioSourceTest, WithoutAnOutputKeepsItsStateSilently) {
    // Calls the world fixture directly, passing by the start_empty() above, which would provide
    // the output.
    fx.start_empty();
    eng::AudioSource& beep = source("beep");
    beep.play();
    EXPECT_TRUE(beep.is_playing());
    seconds(0.5);
    EXPECT_FALSE(beep.is_playing());
}

TEST_F(AudioSourceTest, WithdrawnOutputIsNeverTouchedAgain) {
    // The program may close its device before the World ends; sources must let go of it.
    start_empty();
    // Held by pointer so that it can be destroyed while the World and the source live on.
    auto first = std::make_unique<eng::SilentAudioOutput>();
    fx.world->services().provide<eng::AudioOutput>(first.get());
    eng::AudioSource& hum = source("hum", true);
    hum.play();
    ASSERT_EQ(first->open_voices(), 1);
    // The source has an open voice at this moment. Withdrawing must come before the reset, as the
    // source may not reach for the output once it is gone.
    fx.world->services().provide<eng::AudioOutput>(nullptr);
    first.reset();
    hum.set_mute(true);
    hum.stop();
    EXPECT_FALSE(hum.is_playing());

    fx.world->services().provide<eng::AudioOutput>(&output);
    hum.play();
    EXPECT_EQ(voice_of(hum).state, State::Playing);
    // Muted while there was no output, the source still brings its mute to the new one.
    EXPECT_FLOAT_EQ(voice_of(hum).volume, 0.0f);
    fx.world->destroy(hum.game_object());
    fx.frames(1);
    EXPECT_EQ(output.open_voices(), 0);
}

TEST_F(AudioSourceTest, DumpShowsTheClipByNameAndWhetherItPlays) {
    start_empty();
    eng::AudioSource& beep = source("beep");
    beep.play();
    const eng::ComponentType& type = beep.type();
    EXPECT_EQ(type.field("clip")->write(beep), "beep");
    EXPECT_EQ(type.field("isPlaying")->write(beep), true);
    EXPECT_EQ(type.field("playCount")->write(beep), 1);
}

} // namespace

/*
 * Checks that a drone reacts to two stored preferences, going away in casual mode and muting its
 * hum when sound is off, with each change showing only after frames have run.
 */
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_synth.h"
#include "tests/world/hazard_fixture.h"

#include <gtest/gtest.h>

namespace {

// The drone starts 2.5 from the character, between the retreat distance 2 and the stopping
// distance 3, so it holds still.
const char* drone_scene = R"({"objects": [
  {"name": "Character", "tag": "Player", "position": [0, 0]},
  {"name": "Drone", "position": [0, -2.5], "components": [
     {"type": "DroneFollow", "fields": {"speed": 4, "stoppingDistance": 3, "retreatDistance": 2,
        "droneAudio": "Drone"}},
     {"type": "AudioSource", "fields": {"clip": "drone", "loop": true, "playOnAwake": true}}]}]})";

struct Drone : ::testing::Test {
    test::HazardFixture fx;
    eng::AudioSource& hum() { return fx.component<eng::AudioSource>("Drone"); }
};

TEST_F(Drone, MadeInCasualModeItIsGoneOneFrameLater) {
    fx.prefs->set_int("CasualMode", 1);
    fx.load(drone_scene);
    fx.step();
    ASSERT_NE(fx.world->find("Drone"), nullptr); // still there on its first frame
    fx.step();
    EXPECT_EQ(fx.world->find("Drone"), nullptr);
}

TEST_F(Drone, OnlyCasualModeExactlyOneRemovesIt) {
    for (int stored : {0, 2}) {
        SCOPED_TRACE(stored);
        // A fresh fixture for each value keeps the preferences and world of one pass out of the
        // next.
        test::HazardFixture other;
        other.prefs->set_int("CasualMode", stored);
        other.load(drone_scene);
        other.step(10);
        EXPECT_NE(other.world->find("Drone"), nullptr);
    }
}

TEST_F(Drone, ItsHumIsMutedOnTheFrameAfterTheSoundIsSwitchedOffAndBackOn) {
    fx.load(drone_scene); // no "Sound" stored: on
    fx.step();
    EXPECT_TRUE(hum().is_playing());
    EXPECT_FALSE(hum().mute);
    fx.prefs->set_int("Sound", 0);
    // Storing the preference changes nothing by itself; the mute follows in the next step.
    EXPECT_FALSE(hum().mute);
    fx.step();
    EXPECT_TRUE(hum().mute);
    // A negative value mutes just as 0 does.
    fx.prefs->set_int("Sound", -1);
    fx.step();
    EXPECT_TRUE(hum().mute);
    fx.prefs->set_int("Sound", 1);
    fx.step();
    EXPECT_FALSE(hum().mute);
    EXPECT_TRUE(hum().is_playing());
}

} // namespace

// What the server reads of a replay before it plays one back: every line a recording writes is
// taken, and the bounds are the game's own.
#include "server/replay_facts.h"

#include <gtest/gtest.h>

namespace {

// Ends in a newline so that a case can append whole lines. It holds no dt line, so the seconds of
// a run come from the case alone, and its result line gives the distance of 12 checked below.
const std::string header = "replay 1\nscenes 9f\nseed 1 2\nmode normal\nclock 0.1 0.1 1\n"
                           "screen 540 960\nresult 12 3\n";

TEST(ReplayFacts, TakesEveryLineARecordingWritesAndRefusesTheRest) {
    struct Case {
        const char* what;
        std::string text;
        const char* problem; // empty when taken
        double game_seconds;
    } cases[] = {
        {"a run begun with the program", header + "dt 0.02 50\n3 press 1 2\n", "", 1.0},
        {"a run begun from another screen", header + "loaded in-frame\ndt 0.02 50\n", "", 1.0},
        {"a frame of a window left minimised for two minutes",
         header + "dt 0.02 50\ndt 120 1\ndt 0.02 50\n", "", 122.0},
        {"a frame longer than a replay may hold", header + "dt 3601 1\n",
         "a frame time must be above 0 and at most 3600 seconds", 0},
        {"a frame of no time", header + "dt 0 5\n", "a frame time must be above 0", 0},
        {"a line no recording writes", header + "dump /tmp/x\ndt 0.02 5\n", "unknown line", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board::ReplayReading reading = board::read_replay_facts(c.text, board::ReplayBounds{});
        if (*c.problem == '\0') {
            ASSERT_TRUE(reading.facts) << reading.problem;
            // A dt line is a frame time and a count: 50 frames of 0.02 make 1 second, and 1 + 120
            // + 1 make 122. The tolerance is for 0.02, which has no exact binary value.
            EXPECT_NEAR(reading.facts->game_seconds, c.game_seconds, 1e-9);
            EXPECT_EQ(reading.facts->distance, 12);
        } else {
            EXPECT_FALSE(reading.facts);
            // The expected text need only be a part of the message, so a case can leave out the
            // rest.
            EXPECT_NE(reading.problem.find(c.problem), std::string::npos) << reading.problem;
        }
    }
}

} // namespace

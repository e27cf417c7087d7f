/*
 * Checks in which frame a key, tap or click takes effect, by playing the run scene from scripts
 * and comparing dumps taken just before and just after the event. The first test is a table: each
 * case gives a script, the frames to dump and a function that judges the dumps. The second plays
 * two runs that differ in one event, a key against a tap, and wants identical final dumps. Both
 * build on the same opening scripts, which bring the game to a running or a paused state at known
 * frames.
 */
#include "tests/support/dump_lookup.h"
#include "tests/support/run_binary.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace {

using test::object;

using nlohmann::json;
using Dumps = std::map<int, json>;

// The name is both the object's and its component's: this returns the component's fields, while
// the position belongs to the object and is read through object() instead. The reference points
// into the dump, which must outlive it.
const json& player(const json& dump) {
    return object(dump, "Player")["components"]["Player"];
}

// The run scene played from a script, with a dump at the start of each frame asked for.
Dumps play_run(const std::string& script, const std::vector<int>& dump_frames) {
    // The folder belongs to this call, so no case sees the store of another. The dumps are parsed
    // before it goes out of scope, and the caller gets values, not paths.
    test::TempDir dir("timing");
    std::string text = script;
    // The dump lines are added after the script's own, so the text need not be in frame order:
    // with paused, "320 key space" is followed by "315 dump".
    for (int f : dump_frames)
        text +=
            std::to_string(f) + " dump " + (dir / (std::to_string(f) + ".json")).string() + "\n";
    test::write_file(dir / "script.txt", text);
    // 340 frames lie past the latest dump any case asks for, at 330.
    test::RunResult r = test::run_driftwell(
        {"--headless", "--scene", "1", "--seed", "5", "--frames", "340", "--data-dir",
         (dir / "data").string(), "--script", (dir / "script.txt").string()});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    Dumps dumps;
    for (int f : dump_frames) {
        std::string file = test::read_file(dir / (std::to_string(f) + ".json"));
        // A dump that came out empty is left out of the map instead of being parsed, and the
        // caller notices by the count.
        if (!file.empty()) dumps[f] = json::parse(file);
    }
    return dumps;
}

// The run starts at a tap on frame 10, its countdown ends near frame 250 and shows the pause
// button; the pause button's tap presses at frame 300 and clicks at its release at 301.
const std::string started = "10 tap\n";
// By frame 302 the game stands still, so events at 320 meet an open pause panel, and a dump at 315
// shows the state before them.
const std::string paused = started + "300 tap Canvas/PauseButton\n";

TEST(InputTiming, EachEventCountsInItsOwnFrameAtItsOwnPlace) {
    // The expect function looks frames up with at(), so each frame it reads has to be listed in
    // dumps as well.
    struct Case {
        const char* what;
        std::string script;
        std::vector<int> dumps;
        std::function<void(const Dumps&)> expect;
    } cases[] = {
        {"space under the pause panel does not flip the character",
         paused + "320 key space\n",
         {315, 330},
         [](const Dumps& d) {
             EXPECT_EQ(d.at(315)["timeScale"], 0.0);
             // The dump at 315 is the state before the key and the one at 330 is ten frames after
             // it; a flip would change the direction between the two.
             EXPECT_EQ(player(d.at(330))["direction"], player(d.at(315))["direction"]);
             EXPECT_EQ(player(d.at(330))["zAngleValue"], player(d.at(315))["zAngleValue"]);
         }},
        {"the controller's A under the pause panel neither",
         paused + "320 key a\n",
         {315, 330},
         [](const Dumps& d) {
             EXPECT_EQ(player(d.at(330))["direction"], player(d.at(315))["direction"]);
         }},
        {"escape over the pause panel resumes",
         paused + "320 key escape\n",
         {315, 330},
         [](const Dumps& d) {
             EXPECT_EQ(d.at(315)["timeScale"], 0.0);
             // The clock's scale going from 0 to 1 shows the game moving again, and the panel must
             // be switched off too.
             EXPECT_EQ(d.at(330)["timeScale"], 1.0);
             EXPECT_EQ(object(d.at(330), "Canvas/PausePanel")["active"], false);
         }},
        {"space on the bare tap surface starts the run",
         "10 key space\n",
         {300},
         [](const Dumps& d) { EXPECT_EQ(player(d.at(300))["readyToGo"], true); }},
        {"a release and a new press in one frame keep the click",
         paused + "301 tap 30 300\n",
         {302},
         [](const Dumps& d) { EXPECT_EQ(d.at(302)["timeScale"], 0.0); }},
        {"a tap at frame 0 starts the run and hides the start hint",
         "0 tap\n",
         {300},
         [](const Dumps& d) {
             // The run needs its countdown first, so the dump waits until frame 300, when it is
             // over.
             EXPECT_EQ(player(d.at(300))["readyToGo"], true);
             EXPECT_EQ(object(d.at(300), "Canvas/StartHint")["active"], false);
         }},
        {"a tap at frame 0 finds the start scene's objects",
         "0 tap Canvas/TapSurface\n",
         {300},
         [](const Dumps& d) { EXPECT_EQ(player(d.at(300))["readyToGo"], true); }},
        {"the pause click holds its own frame still",
         paused,
         {301, 302},
         [](const Dumps& d) {
             EXPECT_EQ(d.at(302)["timeScale"], 0.0);
             // A dump shows the start of its frame, so 301 is the state before the click and 302
             // the state after the frame that took it. Equal times and positions mean that frame
             // 301 itself did not advance the game.
             EXPECT_EQ(d.at(302)["time"], d.at(301)["time"]);
             EXPECT_EQ(object(d.at(302), "Player")["position"],
                       object(d.at(301), "Player")["position"]);
         }},
        {"the resume click moves its own frame",
         paused + "320 tap Canvas/PausePanel/Box/Resume\n",
         {321, 322},
         [](const Dumps& d) {
             EXPECT_EQ(d.at(322)["timeScale"], 1.0);
             // The reverse of the pause case: the tap at 320 clicks at its release at 321, and
             // that same frame must already add to the time.
             EXPECT_GT(d.at(322)["time"].get<double>(), d.at(321)["time"].get<double>());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dumps dumps = play_run(c.script, c.dumps);
        // With a dump missing, at() would throw inside the case's function, so it is called only
        // when all are there. The failure is recorded without leaving the loop, and the other
        // cases still run.
        if (dumps.size() == c.dumps.size())
            c.expect(dumps);
        else
            ADD_FAILURE() << "a dump was not written";
    }
}

// The tap key is a tap at the centre of the tap surface: whatever covers that point takes it, and
// the whole game goes on as after that tap, byte for byte.
TEST(InputTiming, TheTapKeyPlaysAsATapAtTheCentreOfTheTapSurface) {
    struct Case {
        const char* what;
        std::string before;
        const char* key;
    } cases[] = {
        {"before the run", "", "key space"},
        {"while running", started, "key a"},
        {"under the pause panel", paused, "key space"},
    };
    test::TempDir dir("keytap");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Plays the case's opening, then the one event at frame 320, and returns the final dump as
        // text. The key runs and the tap runs have a data folder each, reused from case to case,
        // so both sides start a case after the same earlier events.
        auto run = [&](const std::string& event, const std::string& name) {
            test::write_file(dir / (name + ".txt"), c.before + "320 " + event + "\n");
            test::RunResult r = test::run_driftwell(
                {"--headless", "--scene", "1", "--seed", "5", "--frames", "400", "--data-dir",
                 (dir / (name + "-data")).string(), "--script", (dir / (name + ".txt")).string(),
                 "--dump", (dir / (name + ".json")).string()});
            EXPECT_EQ(r.exit_code, 0) << r.output;
            return test::read_file(dir / (name + ".json"));
        };
        // The view is 540 by 960, so 270 480 is its centre.
        std::string by_key = run(c.key, "key"), by_tap = run("tap 270 480", "tap");
        // Without this, two runs that both left an empty dump would count as equal.
        ASSERT_FALSE(by_key.empty());
        EXPECT_EQ(by_key, by_tap);
    }
}

} // namespace

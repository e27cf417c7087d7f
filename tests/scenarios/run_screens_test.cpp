/*
 * Plays the real run scene headless from short input scripts and checks, in the JSON dumps those
 * scripts ask for, which screens show and what the settings have stored. Played writes a script
 * into its own directory, runs the program on it to the end and parses the dumps by name
 * afterwards. A test therefore calls play, asserts the exit code, and reads the dumps last. The
 * number that starts each script line is a frame, so a dump shows the effect of the taps on
 * earlier frames.
 */
#include "tests/support/dump_lookup.h"
#include "tests/support/run_binary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using test::object;

using nlohmann::json;

// Runs the real run scene from a script; returns the dumps it named, by file name.
struct Played {
    test::TempDir dir{"screens"};
    json at(const std::string& name) { return json::parse(test::read_file(dir / name)); }
    test::RunResult play(const std::string& script, int frames) {
        std::string text = script;
        // The program needs full paths, so "2 dump DIR/start.json" gets the directory in place of
        // the four characters "DIR/". The search restarts at the front each time and ends only if
        // the directory's own path has no "DIR/" in it.
        for (size_t at = text.find("DIR/"); at != std::string::npos; at = text.find("DIR/"))
            text.replace(at, 4, dir.path().string() + "/");
        test::write_file(dir / "script.txt", text);
        // Dumps come from the script alone, so the frame count must lie past the last one: 3
        // frames for a dump at 2, 307 for one at 306.
        return test::run_driftwell({"--headless", "--scene", "1", "--frames",
                                    std::to_string(frames), "--data-dir", (dir / "data").string(),
                                    "--script", (dir / "script.txt").string()});
    }
};

TEST(RunSceneScreens, TheSceneFillsEveryFieldOfTheScreenControllerAndNamesTheDressingButtons) {
    Played p;
    test::RunResult r = p.play("2 dump DIR/start.json\n", 3);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json start = p.at("start.json");
    const json& ui = object(start, "UIManager")["components"]["UIManager"];
    // Only spawnCNTR may be null; any other null field fails and is named in the message.
    for (auto& [field, value] : ui.items())
        EXPECT_TRUE(field == "spawnCNTR" || !value.is_null()) << field;
    EXPECT_EQ(ui["headBtn"], "Canvas/HeadButton");
    EXPECT_EQ(ui["faceBtn"], "Canvas/FaceButton");
    EXPECT_EQ(ui["scarfBtn"], "Canvas/ScarfButton");
    EXPECT_EQ(ui["hatBtn"], "Canvas/HatButton");
    // The pre-run screen: no pause button, no panels, the dressing buttons and both arrows.
    for (const char* hidden :
         {"Canvas/PauseButton", "Canvas/PausePanel", "Canvas/GameOverPanel", "Canvas/CasualLabel"})
        EXPECT_EQ(object(start, hidden)["activeInHierarchy"], false) << hidden;
    for (const char* seen : {"Canvas/HeadButton", "Canvas/CustomArrow", "Canvas/EnergyArrow",
                             "Canvas/StartHint/Settings/Sound", "Canvas/StartHint/CasualSwitch"})
        EXPECT_EQ(object(start, seen)["activeInHierarchy"], true) << seen;
}

// The pre-run settings by pointer, the landscape reload, then a run paused and left for home.
TEST(RunSceneScreens, SettingsByPointerThenARunLeftForHomeFromThePausePanel) {
    Played p;
    test::RunResult r = p.play("2 tap Canvas/StartHint/CasualSwitch\n"
                               "4 tap Canvas/StartHint/Settings/Sound\n"
                               "6 tap Canvas/StartHint/Settings/Vibration\n"
                               "8 dump DIR/vibration.json\n"
                               "9 dialog Off\n"
                               "11 tap Canvas/StartHint/Settings/Orientation\n"
                               "13 dialog Landscape\n"
                               "16 dump DIR/landscape.json\n"
                               "20 tap\n"
                               "300 tap Canvas/PauseButton\n"
                               "303 tap Canvas/PausePanel/Box/Home\n"
                               "306 dump DIR/home.json\n",
                               307);
    ASSERT_EQ(r.exit_code, 0) << r.output;

    // Taken at frame 8, after the tap that opens the vibration dialog and before "Off" answers it
    // at 9, so the question is still up.
    json vibration = p.at("vibration.json");
    EXPECT_EQ(vibration["dialog"]["title"], "Phone Vibration");
    EXPECT_EQ(vibration["prefs"]["CasualMode"], 1);
    EXPECT_EQ(vibration["prefs"]["Sound"], 0);
    EXPECT_EQ(
        object(vibration, "Canvas/StartHint/CasualSwitch/Label")["components"]["Text"]["text"],
        "Casual Mode (On)");
    EXPECT_EQ(object(vibration, "Canvas/CasualLabel")["active"], true);
    EXPECT_EQ(object(vibration, "Chasers")["active"], false);

    json landscape = p.at("landscape.json");
    EXPECT_TRUE(landscape["dialog"].is_null());
    // These two numbers run against their names: after the answer "Off" DWVibrationOn holds 1, and
    // after "Landscape" isDriftwellLandscape holds 0.
    EXPECT_EQ(landscape["prefs"]["DWVibrationOn"], 1);
    EXPECT_EQ(landscape["prefs"]["isDriftwellLandscape"], 0);
    EXPECT_EQ(landscape["platform"]["orientation"]["recent"].back()["orientation"],
              "landscapeLeft");
    // A fresh run scene, which reads the stored casual mode and sound again.
    EXPECT_EQ(landscape["scene"], 1);
    EXPECT_EQ(object(landscape, "Canvas/StartHint")["active"], true);
    EXPECT_EQ(object(landscape, "Canvas/CasualLabel")["active"], true);
    EXPECT_EQ(object(landscape, "UIManager/Theme")["components"]["AudioSource"]["isPlaying"],
              false);

    json home = p.at("home.json");
    EXPECT_EQ(home["scene"], 0);
    EXPECT_EQ(home["timeScale"], 1.0) << "the home screen undoes the pause";
}

} // namespace

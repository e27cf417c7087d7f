/*
 * Plays the game headless through two launches over one data folder and checks the state dumps
 * taken along the way. launch() turns the dump names in a script into file paths, runs the program
 * to its end and returns the parsed dumps by name. The checks then compare dumps of different
 * frames: before and after the settings are changed, during a pause, and back at home. The
 * launches must run in this order, since what the second one knows has to come from what the first
 * one stored.
 */
#include "tests/support/dump_lookup.h"
#include "tests/support/run_binary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using test::component;
using test::object;

using nlohmann::json;

// Lists the consent value of each "connect" call in the dump's advertising log, in log order, and
// skips other calls. The checks compare the whole list, so an extra connect fails them just as a
// missing one does.
std::vector<std::string> consents(const json& dump) {
    std::vector<std::string> out;
    for (auto& e : dump["platform"]["advertising"]["recent"])
        if (e["call"] == "connect") out.push_back(e["consent"]);
    return out;
}

// One launch of the game over a data folder kept between launches: a script whose lines may
// name dumps as @NAME, read back after the launch.
struct Launches {
    test::TempDir dir{"play-through"};

    // Both launches write a home.json into the same folder. That works because the dumps are
    // parsed here, before the next launch overwrites them.
    std::map<std::string, json> launch(const std::string& name, int frames, std::string script) {
        std::vector<std::string> dumps;
        // A name runs from '@' to the end of its line, so nothing may follow it there: "2 dump
        // @fresh" yields the name "fresh", and "@fresh" gives way to the full path of fresh.json.
        for (size_t at = script.find('@'); at != std::string::npos; at = script.find('@', at)) {
            size_t end = script.find('\n', at);
            std::string dump = script.substr(at + 1, end - at - 1);
            dumps.push_back(dump);
            script.replace(at, end - at, (dir / (dump + ".json")).string());
        }
        test::write_file(dir / (name + ".txt"), script);
        test::RunResult r = test::run_driftwell(
            {"--headless", "--seed", "3", "--frames", std::to_string(frames), "--data-dir",
             (dir / "data").string(), "--script", (dir / (name + ".txt")).string()});
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning a map cannot do.
        EXPECT_EQ(r.exit_code, 0) << r.output;
        std::map<std::string, json> out;
        for (const std::string& d : dumps)
            out[d] = json::parse(test::read_file(dir / (d + ".json")));
        return out;
    }
};

// A new player's first two launches: the app opens on the home screen and asks for consent,
// sound is switched off, the character is dressed, a run is started, played, paused and resumed,
// and the player goes home from the pause panel to the leaderboards; the second launch asks
// nothing and remembers the settings and the dress.
TEST(PlayThrough, FromAFreshDataFolderOverTwoLaunches) {
    Launches game;
    auto first = game.launch("first", 700,
                             "2 dump @fresh\n"
                             "3 dialog ACCEPT\n"
                             "5 tap Canvas/SoundButton\n"
                             "8 tap Canvas/PlayButton\n"
                             "20 tap Canvas/HatButton\n"
                             "23 tap Canvas/HatButton\n"
                             "26 tap Canvas/ScarfButton\n"
                             "29 tap Canvas/FaceButton\n"
                             "32 tap Canvas/HeadButton\n"
                             "40 dump @prerun\n"
                             "50 tap\n"
                             "310 dump @running\n"
                             "320 tap\n"
                             "360 tap\n"
                             "400 tap Canvas/PauseButton\n"
                             "405 dump @paused\n"
                             "500 dump @stillPaused\n"
                             "505 tap Canvas/PausePanel/Box/Resume\n"
                             "540 tap\n" // turns away from the pine that would end the run
                             "600 dump @resumed\n"
                             "610 tap Canvas/PauseButton\n"
                             "615 tap Canvas/PausePanel/Box/Home\n"
                             "630 dump @home\n"
                             "640 tap Canvas/LeaderboardsButton\n"
                             "645 dump @boards\n");

    const json& fresh = first["fresh"];
    EXPECT_EQ(fresh["scene"], 0);
    EXPECT_EQ(fresh["dialog"]["title"], "WE VALUE YOUR PRIVACY ");
    EXPECT_EQ(fresh["dialog"]["buttons"], json({"ACCEPT", "PRIVACY POLICY"}));
    // One connect has been made by frame 2, with consent "0", as the dialog is not answered until
    // frame 3.
    EXPECT_EQ(consents(fresh), std::vector<std::string>{"0"});
    EXPECT_EQ(fresh["platform"]["signIn"]["count"], 1);
    EXPECT_EQ(component(fresh, "Home/Theme", "AudioSource")["isPlaying"], true);
    EXPECT_EQ(component(fresh, "Rider/Hat", "SpriteRenderer")["sprite"], "player_hat_0");

    const json& prerun = first["prerun"];
    EXPECT_EQ(prerun["scene"], 1);
    EXPECT_EQ(prerun["dialog"], nullptr);
    EXPECT_EQ(prerun["prefs"]["DriftwellConsent"], 1);
    EXPECT_EQ(prerun["prefs"]["Sound"], 0);
    EXPECT_EQ(component(prerun, "UIManager/Theme", "AudioSource")["isPlaying"], false);
    EXPECT_EQ(component(prerun, "Player", "Player")["readyToGo"], false);
    // The hat button was tapped twice and the others once, hence 2 and 1. Spelling out the first
    // std::pair gives the list its element type, so the other entries can be bare braces.
    for (auto [key, value] :
         {std::pair{"PlayerHat", 2}, {"PlayerScarf", 1}, {"PlayerGoggles", 1}, {"PlayerHead", 1}})
        EXPECT_EQ(prerun["prefs"][key], value) << key;
    EXPECT_EQ(component(prerun, "Player/Sprite/Hat", "SpriteRenderer")["sprite"], "player_hat_2");
    EXPECT_EQ(component(prerun, "Player/Sprite/Scarf", "SpriteRenderer")["sprite"],
              "player_scarf_1");

    const json& running = first["running"];
    EXPECT_EQ(component(running, "Player", "Player")["readyToGo"], true);
    EXPECT_EQ(component(running, "Player", "Player")["isDead"], false);
    EXPECT_EQ(object(running, "Canvas/PauseButton")["active"], true);

    EXPECT_EQ(first["paused"]["timeScale"], 0.0);
    // The dumps are 95 paused frames apart (405 and 500). The positions are compared exactly, so
    // even a slight drift during the pause fails.
    EXPECT_EQ(object(first["paused"], "Player")["position"],
              object(first["stillPaused"], "Player")["position"]);
    EXPECT_EQ(first["resumed"]["timeScale"], 1.0);
    // The second coordinate must have dropped by frame 600: the player really moves again, beyond
    // the time scale being restored.
    EXPECT_LT(object(first["resumed"], "Player")["position"][1].get<double>(),
              object(first["stillPaused"], "Player")["position"][1].get<double>());

    // Home from the pause panel: the scale left at 0 by the pause is set back to 1.
    const json& back = first["home"];
    EXPECT_EQ(back["scene"], 0);
    EXPECT_EQ(back["timeScale"], 1.0);
    EXPECT_EQ(back["dialog"], nullptr);
    // Connects add up over the launch: "0" from before the answer, then "1" after ACCEPT.
    EXPECT_EQ(consents(back), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(component(back, "Rider/Hat", "SpriteRenderer")["sprite"], "player_hat_2");
    EXPECT_EQ(component(back, "Home/Theme", "AudioSource")["isPlaying"], false);
    EXPECT_EQ(first["boards"]["platform"]["leaderboardScreen"]["count"], 1);

    auto second = game.launch("second", 20, "10 dump @home\n");
    const json& home = second["home"];
    EXPECT_EQ(home["scene"], 0);
    EXPECT_EQ(home["dialog"], nullptr);
    EXPECT_EQ(home["prefs"]["Sound"], 0);
    // The stored answer is used from the start: no connect with "0" comes first, unlike in the
    // first launch.
    EXPECT_EQ(consents(home), std::vector<std::string>{"1"});
    EXPECT_EQ(component(home, "Canvas/SoundButton/Icon", "Image")["sprite"], "icon_sound_off");
    EXPECT_EQ(component(home, "Home/Theme", "AudioSource")["isPlaying"], false);
    EXPECT_EQ(home["timeScale"], 1.0);
    for (auto [part, sprite] : {std::pair{"Rider/Hat", "player_hat_2"},
                                {"Rider/Scarf", "player_scarf_1"},
                                {"Rider/Goggles", "player_goggles_1"},
                                {"Rider/Head", "player_head_1"}})
        EXPECT_EQ(component(home, part, "SpriteRenderer")["sprite"], sprite) << part;
}

} // namespace

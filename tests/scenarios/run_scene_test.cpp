#include "tests/support/dump_lookup.h"
#include "tests/support/run_binary.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using test::count_named;

using nlohmann::json;

using test::find_object;

// A simulated minute of the run scene: the first tap starts the countdown, then a tap about
// every second, where the continue button sits: while running it turns the character, after a
// crash it continues the run. The taps are blind, so casual mode keeps the chasers and the taps'
// energy cost out of it: this is about the slope, the camera and the screens, and the stages'
// own obstacles still crash the run now and then.
TEST(RunScene, AMinuteOfTappingCarriesTheCharacterFarDownTheSlopeWithFewSegmentsAlive) {
    test::TempDir dir("run");
    std::string script = "5 tap Canvas/StartHint/CasualSwitch\n10 tap\n";
    for (int frame = 300; frame < 3600; frame += 47)
        script += std::to_string(frame) + " tap 270 602\n";
    script += "1200 dump " + (dir / "at20s.json").string() + "\n";
    test::write_file(dir / "taps.txt", script);
    test::RunResult r =
        test::run_driftwell({"--headless", "--scene", "1", "--seed", "5", "--frames", "3600",
                             "--data-dir", (dir / "data").string(), "--script",
                             (dir / "taps.txt").string(), "--dump", (dir / "end.json").string()});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json end = json::parse(test::read_file(dir / "end.json"));
    const json* player = find_object(end, "Player");
    ASSERT_NE(player, nullptr);
    const json& state = (*player)["components"]["Player"];
    EXPECT_EQ(end["prefs"]["CasualMode"], 1);
    EXPECT_EQ(state["readyToGo"], true);
    // Sliding at 2.5 units a second downhill, less the crashes and the continues' climbs.
    EXPECT_LT((*player)["position"][1].get<double>(), -30);
    size_t crashes = end["platform"]["cameraShakes"]["count"].get<size_t>();
    EXPECT_GE(crashes, 1u);
    EXPECT_EQ(end["platform"]["leaderboardSubmissions"]["count"].get<size_t>(), 3 * crashes);
    // It stays on the screen: never beyond an edge by more than one step.
    double x = (*player)["position"][0].get<double>();
    EXPECT_LE(std::abs(x), state["rightConstraint"].get<double>() + 0.1);
    // The camera keeps its offset, and the slope around it is made and cleared as it goes.
    const json* cam = find_object(end, "Main Camera");
    EXPECT_NEAR((*cam)["position"][1].get<double>(), (*player)["position"][1].get<double>() - 1.6,
                1e-3);
    EXPECT_GE(count_named(end, "Segment"), 2);
    EXPECT_LE(count_named(end, "Segment"), 4);
    EXPECT_EQ(find_object(end, "StartSlope/Tile0"), nullptr); // the start slope is long gone
    // The start screen gave way to the running screen; the game-over panel shows only after a
    // crash.
    EXPECT_EQ((*find_object(end, "Canvas/StartHint"))["active"], false);
    if ((*find_object(end, "Canvas/GameOverPanel"))["active"] == true) {
        EXPECT_EQ(state["isDead"], true);
        EXPECT_EQ((*find_object(end, "Canvas/PauseButton"))["active"], false);
    }

    json mid = json::parse(test::read_file(dir / "at20s.json"));
    EXPECT_GT((*find_object(mid, "Player"))["position"][1].get<double>(),
              (*player)["position"][1].get<double>());
    EXPECT_LE(count_named(mid, "Segment"), 4);
}

TEST(RunScene, PausingFreezesTheRunAndResumingCarriesOn) {
    test::TempDir dir("pause");
    test::write_file(dir / "pause.txt", "5 tap\n400 tap Canvas/PauseButton\n402 dump " +
                                            (dir / "paused.json").string() + "\n600 dump " +
                                            (dir / "still.json").string() +
                                            "\n601 tap Canvas/PausePanel/Box/Resume\n");
    test::RunResult r = test::run_driftwell(
        {"--headless", "--scene", "1", "--frames", "700", "--data-dir", (dir / "data").string(),
         "--script", (dir / "pause.txt").string(), "--dump", (dir / "end.json").string()});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json paused = json::parse(test::read_file(dir / "paused.json"));
    json still = json::parse(test::read_file(dir / "still.json"));
    json end = json::parse(test::read_file(dir / "end.json"));
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_EQ((*find_object(paused, "Canvas/PausePanel"))["active"], true);
    EXPECT_EQ((*find_object(paused, "Player"))["position"],
              (*find_object(still, "Player"))["position"]);
    EXPECT_EQ(paused["time"], still["time"]);
    EXPECT_EQ(end["timeScale"], 1.0);
    EXPECT_EQ((*find_object(end, "Canvas/PausePanel"))["active"], false);
    EXPECT_NE((*find_object(end, "Player"))["position"],
              (*find_object(still, "Player"))["position"]);
}

// The stage the run opens with: the one of the start stages that is switched on.
std::string opening_stage(const json& dump) {
    std::string chosen;
    for (auto& o : dump["objects"]) {
        std::string path = o["path"];
        if (path.rfind("StartStages/", 0) == 0 && path.find('/', 12) == std::string::npos &&
            o["active"] == true)
            chosen += path;
    }
    return chosen;
}

// The same seed, script and frame time give the same dump byte for byte, through taps, keys and a
// pause; another seed draws another opening stage.
TEST(RunScene, TheSameSeedAndScriptReplayExactlyAndAnotherSeedOpensAnotherStage) {
    test::TempDir dir("replay");
    test::write_file(dir / "play.txt", "10 key space\n300 tap\n340 tap Canvas/PauseButton\n"
                                       "360 key escape\n400 press 100 700\n430 release\n");
    // Each run on a fresh store at the same path: the path shows in the dump.
    auto run = [&](const std::string& seed, const std::string& frames, const std::string& dump) {
        std::filesystem::remove_all(dir / "data");
        test::RunResult r =
            test::run_driftwell({"--headless", "--scene", "1", "--seed", seed, "--frames", frames,
                                 "--data-dir", (dir / "data").string(), "--script",
                                 (dir / "play.txt").string(), "--dump", (dir / dump).string()});
        EXPECT_EQ(r.exit_code, 0) << r.output;
        return test::read_file(dir / dump);
    };
    std::string a = run("5", "600", "a.json"), b = run("5", "600", "b.json");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);

    std::set<std::string> stages;
    for (int seed = 1; seed <= 6; ++seed) {
        std::string d = run(std::to_string(seed), "30", "seed" + std::to_string(seed) + ".json");
        std::string stage = opening_stage(json::parse(d));
        EXPECT_FALSE(stage.empty()) << "seed " << seed << " opened no stage";
        EXPECT_EQ(stage.find("StartStages/", 1), std::string::npos) << "two stages: " << stage;
        stages.insert(stage);
    }
    EXPECT_GE(stages.size(), 2u) << "every seed opened the same stage";
}

} // namespace

/*
 * Plays the demo scene for 180 frames with a fixed seed and a written script, then compares the
 * dumped state with values worked out by hand from speeds, times and tap counts. The fixture
 * builds the script and the command line, so the runs of a test differ only in the name of their
 * final dump. One test reads the state at frame 60 and at the end; the other plays the same input
 * twice and compares the two dumps as raw text.
 */
#include "platform/engine/assets.h"
#include "tests/support/dump_lookup.h"
#include "tests/support/run_binary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using test::object_named;

using nlohmann::json;

// The --scene option takes a number, so the scene is looked up by file name in the list and its
// position is used; reordering the list doesn't break the tests. The result is -1 when the name is
// not listed.
int demo_scene_index() {
    json list = json::parse(test::read_file(eng::data_root() / "scenes" / "scenes.json"));
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == "demo.json") return static_cast<int>(i);
    return -1;
}

struct DemoScene : ::testing::Test {
    test::TempDir dir{"demo"};
    // Writes the script as well as returning the arguments, so calling it is enough to prepare a
    // run. Every call within a test names the same data folder and the same mid.json, which a
    // later run writes again.
    std::vector<std::string> args(const std::string& dump_name) {
        test::write_file(dir / "taps.txt",
                         "# two taps, a dump on the way\n10 tap 100 100\n30 tap\n60 dump " +
                             (dir / "mid.json").string() + "\n");
        return {"--headless",
                "--scene",
                std::to_string(demo_scene_index()),
                "--seed",
                "3",
                "--frames",
                "180",
                "--data-dir",
                (dir / "data").string(),
                "--script",
                (dir / "taps.txt").string(),
                "--dump",
                (dir / dump_name).string()};
    }
};

TEST_F(DemoScene, TheDumpShowsWhatTheScriptAndTheSceneDid) {
    ASSERT_GE(demo_scene_index(), 0);
    test::RunResult r = test::run_driftwell(args("end.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json end = json::parse(test::read_file(dir / "end.json"));
    EXPECT_EQ(end["frame"], 180);
    // 180 frames in 3 s is 60 frames a second, the step used when no --dt is given.
    EXPECT_NEAR(end["time"].get<double>(), 3.0, 1e-3);

    // The mover slid 1.5 units a second for 3 s and went through the target once.
    const json& mover = object_named(end, "Mover");
    // From x = -3 the mover covers 1.5 * 3 = 4.5 units and ends near 1.5; the margin of 0.05 is
    // two frames' travel (1.5 / 60 = 0.025 each).
    EXPECT_NEAR(mover["position"][0].get<double>(), -3 + 1.5 * 3, 0.05);
    const json& counter = object_named(end, "Target")["components"]["DemoTouchCounter"];
    EXPECT_EQ(counter["touches"], 1);
    EXPECT_EQ(counter["lastTag"], "Puck");
    EXPECT_EQ(counter["cooledDown"], true);
    // Asked for in the set-up of the start scene, before frame 0 (clock 0): every 0.5 s from
    // 0.5 s, the last at 3 s.
    EXPECT_EQ(counter["blinks"], 6);
    // Two taps flipped the flag twice.
    const json& flag = object_named(end, "Flag");
    EXPECT_EQ(flag["components"]["DemoTapFlipper"]["taps"], 2);
    EXPECT_EQ(flag["scale"][0], 1.0);

    json mid = json::parse(test::read_file(dir / "mid.json"));
    EXPECT_EQ(mid["frame"], 60);
    // Both taps, at frames 10 and 30, lie before this dump, so the count is already final here.
    EXPECT_EQ(object_named(mid, "Flag")["components"]["DemoTapFlipper"]["taps"], 2);
}

TEST_F(DemoScene, TheSameInputsGiveTheSameDumpByteForByte) {
    ASSERT_EQ(test::run_driftwell(args("a.json")).exit_code, 0);
    ASSERT_EQ(test::run_driftwell(args("b.json")).exit_code, 0);
    std::string a = test::read_file(dir / "a.json");
    // Two empty texts would also be equal, so the comparison below proves something only together
    // with this check.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, test::read_file(dir / "b.json"));
}

} // namespace

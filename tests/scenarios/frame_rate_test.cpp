#include "tests/support/dump_lookup.h"
#include "tests/support/run_binary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// The same ten seconds of play at 60 and at 120 frames a second, taps at the same moments.
json run_at(int fps, const test::TempDir& dir) {
    std::string script;
    for (double t : {0.2, 5.0, 6.0, 7.5})
        script += std::to_string(static_cast<int>(t * fps)) + " tap\n";
    std::string name = std::to_string(fps);
    test::write_file(dir / (name + ".txt"), script);
    test::RunResult r = test::run_driftwell(
        {"--headless", "--scene", "1", "--seed", "2", "--dt", std::to_string(1.0 / fps), "--frames",
         std::to_string(10 * fps), "--data-dir", (dir / ("data" + name)).string(), "--script",
         (dir / (name + ".txt")).string(), "--dump", (dir / (name + ".json")).string()});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    return json::parse(test::read_file(dir / (name + ".json")));
}

TEST(FrameRate, A120HertzDisplayPlaysTheSameGameAsA60HertzOne) {
    test::TempDir dir("framerate");
    json slow = run_at(60, dir), fast = run_at(120, dir);
    const json& a = test::object(slow, "Player");
    const json& b = test::object(fast, "Player");
    EXPECT_EQ(a["components"]["Player"]["direction"], b["components"]["Player"]["direction"]);
    // Within a few frames' worth of travel: the start and each bounce land on a frame, and a bounce
    // adds one frame's step, so the two runs differ by about a 60 Hz step per bounce.
    EXPECT_NEAR(a["position"][0].get<double>(), b["position"][0].get<double>(), 0.25);
    EXPECT_NEAR(a["position"][1].get<double>(), b["position"][1].get<double>(), 0.25);
    EXPECT_EQ(a["components"]["Player"]["isDead"], b["components"]["Player"]["isDead"]);
    EXPECT_LT(a["position"][1].get<double>(), -3); // it did travel
}

} // namespace

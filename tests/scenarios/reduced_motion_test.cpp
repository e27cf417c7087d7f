/*
 * Checks the reduced motion setting from the outside, by running the program with short scripts
 * and reading the dumps and screenshots it leaves. One test follows the setting through its two
 * switches and across launches; the other compares pictures of a camera shake with and without it.
 * A launch sees the setting of an earlier one only when both are given the same data folder name.
 */
#include "tests/support/run_binary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

struct Launches {
    test::TempDir dir{"motion"};
    // Rewrites script.txt on each call, while the folder named by data stays, so one test can keep
    // several independent stores side by side.
    test::RunResult run(const std::string& data, int scene, const std::string& script, int frames) {
        test::write_file(dir / "script.txt", script);
        return test::run_driftwell({"--headless", "--scene", std::to_string(scene), "--frames",
                                    std::to_string(frames), "--data-dir", (dir / data).string(),
                                    "--script", (dir / "script.txt").string()});
    }
    json dump(const std::string& name) { return json::parse(test::read_file(dir / name)); }
    std::string path(const std::string& name) { return (dir / name).string(); }
};

// A missing object gives a text that matches no expected label, so the failed comparison itself
// names the path.
std::string label_of(const json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return o["components"]["Text"]["text"];
    return "(no " + path + ")";
}

TEST(ReducedMotion, IsOffUntilAskedForStoredAtOnceAndKeptAcrossLaunches) {
    Launches l;
    const std::string run_label = "Canvas/StartHint/ReducedMotion/Label";
    ASSERT_EQ(l.run("data", 1,
                    "2 dump " + l.path("fresh.json") +
                        "\n3 tap Canvas/StartHint/ReducedMotion\n6 dump " + l.path("on.json") +
                        "\n",
                    7)
                  .exit_code,
              0);
    json fresh = l.dump("fresh.json");
    // Until the switch is first used the key is absent, which differs from a stored 0; turning it
    // off again later does store 0.
    EXPECT_FALSE(fresh["prefs"].contains("ReducedMotion"));
    EXPECT_EQ(label_of(fresh, run_label), "Reduced Motion (Off)");
    json on = l.dump("on.json");
    EXPECT_EQ(on["prefs"]["ReducedMotion"], 1);
    EXPECT_EQ(label_of(on, run_label), "Reduced Motion (On)");

    // The next launch shows it on, at home too, and the home screen's switch turns it off.
    ASSERT_EQ(l.run("data", 0,
                    "1 dialog ACCEPT\n2 dump " + l.path("home.json") +
                        "\n3 tap Canvas/ReducedMotion\n6 dump " + l.path("off.json") + "\n",
                    7)
                  .exit_code,
              0);
    EXPECT_EQ(label_of(l.dump("home.json"), "Canvas/ReducedMotion/Label"), "Reduced Motion (On)");
    json off = l.dump("off.json");
    EXPECT_EQ(off["prefs"]["ReducedMotion"], 0);
    EXPECT_EQ(label_of(off, "Canvas/ReducedMotion/Label"), "Reduced Motion (Off)");
}

// The gallery's shake button, a few frames into the shake, with and without reduced motion.
TEST(ReducedMotion, TheShakeIsAskedForButNotDrawn) {
    Launches l;
    // Prepares the two stores that shot() uses: one with the setting on, one left at its default.
    ASSERT_EQ(l.run("reduced", 1, "1 tap Canvas/StartHint/ReducedMotion\n", 4).exit_code, 0);
    ASSERT_EQ(l.run("plain", 1, "", 1).exit_code, 0);
    auto shot = [&](const std::string& data, bool shake, const std::string& name) {
        std::string script = shake ? "10 tap ShakeButton\n" : "";
        // The picture is taken 14 frames after the tap. Frames count from 0, so 26 frames just
        // reach the dump in frame 25.
        script +=
            "24 screenshot " + l.path(name + ".png") + "\n25 dump " + l.path(name + ".json") + "\n";
        EXPECT_EQ(l.run(data, 3, script, 26).exit_code, 0);
        return test::read_file(l.dir / (name + ".png"));
    };
    std::string still = shot("plain", false, "still");
    std::string shaken = shot("plain", true, "shaken");
    std::string reduced = shot("reduced", true, "reduced");
    EXPECT_NE(shaken, still) << "the shake moves the drawn view";
    EXPECT_EQ(reduced, still) << "with reduced motion the view stays put";
    // Equal pictures could also mean that the tap missed its button; the count of 1 rules that
    // out.
    EXPECT_EQ(l.dump("reduced.json")["platform"]["cameraShakes"]["count"], 1);
    EXPECT_EQ(l.dump("shaken.json")["platform"]["cameraShakes"]["count"], 1);
}

} // namespace

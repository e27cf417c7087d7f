#include "tests/support/dump_lookup.h"
#include "tests/support/run_binary.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

using test::find_object;

double y_of(const json& o) {
    return o["position"][1].get<double>();
}

// A minute of the run scene, tapping about every second, with a dump every second.
struct Minute {
    test::TempDir dir{"hazards"};
    std::vector<json> dumps;

    explicit Minute(bool casual) {
        // Casual mode is stored by a run scene of its own first, as a player sets it and leaves.
        if (casual) {
            test::write_file(dir / "switch.txt", "5 tap Canvas/StartHint/CasualSwitch\n");
            test::RunResult r = test::run_driftwell({"--headless", "--scene", "1", "--frames", "30",
                                                     "--data-dir", (dir / "data").string(),
                                                     "--script", (dir / "switch.txt").string()});
            EXPECT_EQ(r.exit_code, 0) << r.output;
        }
        std::string script = "20 tap\n";
        for (int frame = 300; frame < 3600; frame += 47)
            script += std::to_string(frame) + " tap\n";
        for (int second = 1; second < 60; ++second)
            script += std::to_string(second * 60) + " dump " + path(second) + "\n";
        test::write_file(dir / "script.txt", script);
        test::RunResult r = test::run_driftwell(
            {"--headless", "--scene", "1", "--seed", "11", "--frames", "3600", "--data-dir",
             (dir / "data").string(), "--script", (dir / "script.txt").string()});
        EXPECT_EQ(r.exit_code, 0) << r.output;
        for (int second = 1; second < 60; ++second)
            dumps.push_back(json::parse(test::read_file(path(second))));
    }
    std::string path(int second) const {
        return (dir / ("s" + std::to_string(second) + ".json")).string();
    }

    // How many dumps show an object of this name within `range` of the character's height.
    int seen_near(const std::string& name, double range) const {
        int n = 0;
        for (const json& d : dumps) {
            double player_y = y_of(*find_object(d, "Player"));
            bool seen = false;
            for (auto& o : d["objects"])
                seen |= o["name"] == name && o["activeInHierarchy"] == true &&
                        std::abs(y_of(o) - player_y) < range;
            n += seen;
        }
        return n;
    }
};

TEST(Hazards, ANormalMinuteMeetsTheDronesShotsTheSnowballsTheYetiTheGroomerAndBubbles) {
    Minute run(false);
    ASSERT_EQ(run.dumps.size(), 59u);
    // Within the view (5 units up or down): shots, snowballs, the yeti and bubbles all come by.
    EXPECT_GT(run.seen_near("Bullet", 5), 5);
    EXPECT_GT(run.seen_near("Snowball", 5), 20);
    EXPECT_GT(run.seen_near("Yeti", 5), 1);
    EXPECT_GT(run.seen_near("Bubble", 5), 3);
    EXPECT_GT(run.seen_near("Drone", 5), 50);
    for (const json& d : run.dumps) {
        // The chaser group is in play, the groomer on the character's heels, never more than its
        // lag behind once the run is on.
        EXPECT_EQ((*find_object(d, "Chasers"))["active"], true);
        const json* truck = find_object(d, "Chasers/Truck");
        ASSERT_NE(truck, nullptr);
        EXPECT_EQ((*truck)["tag"], "enemytruck");
        EXPECT_LE(y_of(*truck) - y_of(*find_object(d, "Player")), 6.01);
    }
}

// Stored at the start of the run, casual mode keeps every chaser out, and the bubbles.
TEST(Hazards, ACasualMinuteMeetsNoChaserNoShotNoSnowballAndNoBubble) {
    Minute run(true);
    ASSERT_EQ(run.dumps.size(), 59u);
    for (const json& d : run.dumps) {
        EXPECT_EQ(d["prefs"]["CasualMode"], 1);
        EXPECT_EQ((*find_object(d, "Chasers"))["active"], false);
        EXPECT_EQ(find_object(d, "BubbleGenerator"), nullptr);
        for (auto& o : d["objects"]) {
            EXPECT_NE(o["name"], "Bullet");
            EXPECT_NE(o["name"], "Snowball");
            EXPECT_NE(o["name"], "Bubble");
            if (o["tag"] == "enemytruck" ||
                o["path"].get<std::string>().rfind("Chasers/", 0) == 0) {
                EXPECT_EQ(o["activeInHierarchy"], false) << o["path"];
            }
        }
    }
    // The character got far down the slope all the same.
    EXPECT_LT(y_of(*find_object(run.dumps.back(), "Player")), -120);
}

} // namespace

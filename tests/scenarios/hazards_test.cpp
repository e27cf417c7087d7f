#include "tests/support/dump_lookup.h"
#include "tests/support/run_binary.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using nlohmann::json;

using test::find_object;

double x_of(const json& o) {
    return o["position"][0].get<double>();
}
double y_of(const json& o) {
    return o["position"][1].get<double>();
}

int plays(const json& dump, const std::string& sound) {
    return (*find_object(dump, sound))["components"]["AudioSource"]["playCount"].get<int>();
}

// The crashes so far: each shakes the camera once. The record is absent before the first.
int shakes(const json& dump) {
    const json& platform = dump["platform"];
    return platform.contains("cameraShakes") ? platform["cameraShakes"]["count"].get<int>() : 0;
}

// A minute of the run scene, tapping about every second where the continue button sits (a turn
// while running, a continue after a crash), with a dump every second.
struct Minute {
    static constexpr int frames = 3600;
    static constexpr int second = 60;
    test::TempDir dir{"hazards"};
    std::string taps;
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
        taps = "10 tap\n";
        for (int frame = 300; frame < frames; frame += 47)
            taps += std::to_string(frame) + " tap 270 602\n";
        std::vector<int> at;
        for (int frame = second; frame < frames; frame += second)
            at.push_back(frame);
        dumps = run(at, "data");
    }

    // The same run again (same seed, same taps, a fresh store), dumped at these frames.
    std::vector<json> run(const std::vector<int>& at, const std::string& data) const {
        std::string script = taps;
        for (int frame : at)
            script += std::to_string(frame) + " dump " + path(frame) + "\n";
        test::write_file(dir / "script.txt", script);
        test::RunResult r = test::run_driftwell(
            {"--headless", "--scene", "1", "--seed", "5", "--frames", std::to_string(frames),
             "--data-dir", (dir / data).string(), "--script", (dir / "script.txt").string()});
        EXPECT_EQ(r.exit_code, 0) << r.output;
        std::vector<json> out;
        for (int frame : at)
            out.push_back(json::parse(test::read_file(path(frame))));
        return out;
    }
    std::string path(int frame) const {
        return (dir / ("f" + std::to_string(frame) + ".json")).string();
    }

    // How many dumps show an active object of this name within the view's reach (5 units up or
    // down) of the character.
    int seen_near(const std::string& name) const {
        int n = 0;
        for (const json& d : dumps) {
            double player_y = y_of(*find_object(d, "Player"));
            bool seen = false;
            for (auto& o : d["objects"])
                seen |= o["name"] == name && o["activeInHierarchy"] == true &&
                        std::abs(y_of(o) - player_y) < 5;
            n += seen;
        }
        return n;
    }

    // For every crash, the names of the dangers touching the character just after it: the run
    // is played again with a dump every fourth frame through each second in which a crash came,
    // and the first dump that counts it shows what is within the reach of the two trigger areas
    // and four frames of the hazards' motion.
    std::vector<std::set<std::string>> crash_causes() const {
        const int every = 4;
        std::vector<int> at;
        int before = 0;
        for (size_t i = 0; i < dumps.size(); ++i) {
            int end = static_cast<int>(i + 1) * second;
            if (shakes(dumps[i]) > before)
                for (int frame = end - second + every; frame <= end; frame += every)
                    at.push_back(frame);
            before = shakes(dumps[i]);
        }
        std::vector<json> close = run(at, "again");
        std::vector<std::set<std::string>> out;
        before = 0;
        for (const json& d : close) {
            if (shakes(d) > before) {
                const json& player = *find_object(d, "Player");
                std::set<std::string> near;
                for (auto& o : d["objects"])
                    if ((o["tag"] == "Danger" || o["tag"] == "enemytruck") &&
                        o["activeInHierarchy"] == true && std::abs(x_of(o) - x_of(player)) < 0.6 &&
                        std::abs(y_of(o) - y_of(player)) < 0.6)
                        near.insert(o["name"].get<std::string>());
                out.push_back(near);
            }
            before = shakes(d);
        }
        EXPECT_EQ(out.size(), static_cast<size_t>(shakes(dumps.back())));
        return out;
    }
};

TEST(Hazards, ANormalMinuteMeetsEveryHazardAndEachKindTouchesTheCharacter) {
    Minute run(false);
    ASSERT_EQ(run.dumps.size(), 59u);
    // Within the view: shots, snowballs, the yeti, bubbles, the drone and the groomer come by.
    EXPECT_GT(run.seen_near("Bullet"), 5);
    EXPECT_GT(run.seen_near("Snowball"), 20);
    EXPECT_GT(run.seen_near("Yeti"), 1);
    EXPECT_GT(run.seen_near("Bubble"), 3);
    EXPECT_GT(run.seen_near("Drone"), 50);
    EXPECT_GT(run.seen_near("Truck"), 50);
    // And they touch: shots hit (the drone-hit sound), bubbles are picked up (the collect sound
    // beyond the continues' own shields; a picked bubble is freed), snowballs and the yeti crash
    // the run, and the shield stops what it meets.
    const json& end = run.dumps.back();
    EXPECT_GE(plays(end, "UIManager/DroneHit"), 1);
    int continues = 0;
    bool counting = (*find_object(run.dumps.front(), "Canvas/Countdown"))["active"] == true;
    for (const json& d : run.dumps) {
        bool now = (*find_object(d, "Canvas/Countdown"))["active"] == true;
        continues += now && !counting;
        counting = now;
    }
    EXPECT_GT(plays(end, "UIManager/CollectBubble"), continues);
    for (auto& o : end["objects"])
        EXPECT_FALSE(o["name"] == "Bubble" && o["active"] == false) << "a picked bubble is held";
    EXPECT_GE(plays(end, "Player/Sprite/Shield/Guard"), 1);
    int by_snowball = 0, by_yeti = 0;
    for (const auto& causes : run.crash_causes()) {
        by_snowball += causes.count("Snowball") > 0;
        by_yeti += causes.count("Yeti") > 0;
    }
    EXPECT_GE(by_snowball, 1);
    EXPECT_GE(by_yeti, 1);
    for (const json& d : run.dumps) {
        // The chaser group is in play, the groomer on the character's heels, held as the
        // character's chaser, never more than its lag behind once the run is on.
        EXPECT_EQ((*find_object(d, "Chasers"))["active"], true);
        const json* truck = find_object(d, "Chasers/Truck");
        ASSERT_NE(truck, nullptr);
        EXPECT_EQ((*truck)["tag"], "enemytruck");
        const json& player = *find_object(d, "Player");
        EXPECT_EQ(player["components"]["Player"]["thisEnemy"], "Chasers/Truck");
        EXPECT_LE(y_of(*truck) - y_of(player),
                  (*truck)["components"]["EnemyTruck"]["maxLag"].get<double>() + 0.01);
    }
}

// Stored at the start of the run, casual mode keeps every chaser out, and the bubbles: only the
// stages' own obstacles are met.
TEST(Hazards, ACasualMinuteMeetsNoChaserNoShotNoSnowballAndNoBubble) {
    Minute run(true);
    ASSERT_EQ(run.dumps.size(), 59u);
    for (const json& d : run.dumps) {
        EXPECT_EQ(d["prefs"]["CasualMode"], 1);
        EXPECT_EQ((*find_object(d, "Chasers"))["active"], false);
        // The generator stays, idle, for a run that leaves casual mode.
        EXPECT_NE(find_object(d, "BubbleGenerator"), nullptr);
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
    const json& end = run.dumps.back();
    EXPECT_EQ(plays(end, "UIManager/DroneHit"), 0);
    // The character got far down the slope all the same.
    EXPECT_LT(y_of(*find_object(end, "Player")), -30);
}

} // namespace

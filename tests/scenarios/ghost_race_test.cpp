/*
 * Launches the game on chosen data folders and reads back its dumps and screenshots, to check the
 * ghost of the best run and the switch that turns it off. One test copies a recorded run's folder
 * and deletes the ghost from one copy; the other launches twice on the same folder. The folder
 * name passed to a launch decides which stored state it starts from.
 */
#include "tests/support/run_binary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

struct Launches {
    test::TempDir dir{"ghost"};
    test::RunResult run(const std::string& data, std::vector<std::string> args,
                        const std::string& script = "") {
        std::vector<std::string> all{"--headless", "--data-dir", (dir / data).string()};
        all.insert(all.end(), args.begin(), args.end());
        // The script sits beside the data folder, not in it, so copying the folder leaves it
        // behind. A later scripted launch with the same data name overwrites it.
        if (!script.empty()) {
            test::write_file(dir / (data + "-script.txt"), script);
            all.push_back("--script");
            all.push_back((dir / (data + "-script.txt")).string());
        }
        return test::run_driftwell(all);
    }
    std::string path(const std::string& name) { return (dir / name).string(); }
    std::string read(const std::string& name) { return test::read_file(dir / name); }
};

std::string icon_of(const json& dump) {
    for (auto& o : dump["objects"])
        if (o["path"] == "Canvas/StartHint/GhostButton/Icon")
            return o["components"]["Image"]["sprite"];
    // This matches no icon name, so a missing switch fails the comparison with a readable text.
    return "(no ghost switch)";
}

// The same run, raced against the best run's ghost and with no ghost to race: the world plays
// the same, only the picture differs.
TEST(GhostRace, TheRunPlaysTheSameWithOrWithoutAGhost) {
    Launches l;
    ASSERT_EQ(
        l.run("best", {"--scene", "1", "--seed", "3", "--autoplay", "--frames", "900"}).exit_code,
        0);
    ASSERT_TRUE(std::filesystem::exists(l.dir / "best" / "replays" / "best-normal.ghost"));
    // Both copies start from the same store; the ghost file removed below is the only difference
    // between them.
    std::filesystem::copy(l.dir / "best", l.dir / "raced",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(l.dir / "best", l.dir / "alone",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(l.dir / "alone" / "replays" / "best-normal.ghost");
    for (const char* data : {"raced", "alone"})
        ASSERT_EQ(l.run(data, {"--scene", "1", "--seed", "5", "--autoplay", "--frames", "700"},
                        "500 screenshot " + l.path(std::string(data) + ".png") + "\n699 dump " +
                            l.path(std::string(data) + ".json") + "\n")
                      .exit_code,
                  0);
    EXPECT_EQ(l.read("raced.json"), l.read("alone.json"));
    // Without this check, equal dumps could also mean that no ghost was loaded at all.
    EXPECT_NE(l.read("raced.png"), l.read("alone.png")) << "the ghost is drawn";
}

TEST(GhostRace, TheSwitchIsOnAtFirstStoredAtOnceAndKeptAcrossLaunches) {
    Launches l;
    ASSERT_EQ(l.run("data", {"--scene", "1", "--frames", "7"},
                    "2 dump " + l.path("fresh.json") +
                        "\n3 tap Canvas/StartHint/GhostButton\n6 dump " + l.path("off.json") + "\n")
                  .exit_code,
              0);
    json fresh = json::parse(l.read("fresh.json"));
    // The switch is on by default: the icon shows it although no preference is stored yet.
    EXPECT_FALSE(fresh["prefs"].contains("GhostRider"));
    EXPECT_EQ(icon_of(fresh), "icon_ghost_on");
    json off = json::parse(l.read("off.json"));
    EXPECT_EQ(off["prefs"]["GhostRider"], 0);
    EXPECT_EQ(icon_of(off), "icon_ghost_off");
    // Nothing is tapped this time, so the 0 and the icon have to come from what the first launch
    // stored.
    ASSERT_EQ(
        l.run("data", {"--scene", "1", "--frames", "3"}, "2 dump " + l.path("again.json") + "\n")
            .exit_code,
        0);
    json again = json::parse(l.read("again.json"));
    EXPECT_EQ(again["prefs"]["GhostRider"], 0);
    EXPECT_EQ(icon_of(again), "icon_ghost_off");
}

} // namespace

#include "tests/support/dump_lookup.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using test::object;

// Launches of the game on one data folder, each from its own script, each dumped at its end.
struct Launches {
    test::TempDir dir{"first-run-hint"};
    json launch(int scene, const std::string& script, int frames) {
        test::write_file(dir / "script.txt", script);
        test::RunResult r = test::run_driftwell(
            {"--headless", "--scene", std::to_string(scene), "--frames", std::to_string(frames),
             "--data-dir", (dir / "data").string(), "--script", (dir / "script.txt").string(),
             "--dump", (dir / "end.json").string()});
        EXPECT_EQ(r.exit_code, 0) << r.output;
        return json::parse(test::read_file(dir / "end.json"));
    }
    json at(const std::string& name) { return json::parse(test::read_file(dir / name)); }
};

bool shown(const json& dump, const char* path) {
    return object(dump, path)["activeInHierarchy"].get<bool>();
}

TEST(FirstRunHint, ShowsBeforeTheFirstRunEverGoesAtTheFirstTapAndComesBackFromHome) {
    Launches l;
    // First launch: the hint instead of the plain card; the first tap stores that it was seen.
    json first = l.launch(1, "3 dump " + (l.dir / "before.json").string() + "\n10 tap\n", 20);
    json before = l.at("before.json");
    EXPECT_TRUE(shown(before, "Canvas/StartHint/HowToPlay"));
    EXPECT_FALSE(shown(before, "Canvas/StartHint/Card"));
    EXPECT_FALSE(before["prefs"].contains("FirstRunHintSeen"));
    EXPECT_EQ(first["prefs"]["FirstRunHintSeen"], 1);

    // Second launch: the plain card, the hint never again.
    json second = l.launch(1, "", 5);
    EXPECT_FALSE(shown(second, "Canvas/StartHint/HowToPlay"));
    EXPECT_TRUE(shown(second, "Canvas/StartHint/Card"));

    // From the home screen, "how to play" starts a run that shows it once more.
    json again = l.launch(0, "2 dialog ACCEPT\n4 tap Canvas/HowToPlay\n", 10);
    EXPECT_EQ(again["scene"], 1);
    EXPECT_TRUE(shown(again, "Canvas/StartHint/HowToPlay"));
    EXPECT_EQ(again["prefs"]["FirstRunHintSeen"], 0);
}

} // namespace

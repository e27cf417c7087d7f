/*
 * Presses the buttons of the scene the game opens with when no --scene is given, and checks where
 * each one leads from the platform records in a single dump. The web addresses are handed to the
 * run as environment variables, so the expected values are fixed by the test itself. The records
 * keep the order of the presses, and the comparison relies on it.
 */
#include "tests/support/run_binary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Collects the addresses in the order the dump lists them, repeats included, so one opened twice
// would show up as an extra entry.
std::vector<std::string> opened(const json& dump) {
    std::vector<std::string> out;
    for (auto& e : dump["platform"]["openedAddresses"]["recent"])
        out.push_back(e["url"]);
    return out;
}

// Each button of the real home scene, pressed as a player would, reaches what it names; the
// addresses are the environment's.
TEST(HomeScene, EveryButtonReachesWhatItNames) {
    test::TempDir dir("home-scene");
    // A dialog is open at the start and is accepted at frame 1, before the first tap. RateButton
    // opens another at 9, answered at 11 ahead of the next tap, and the dump at 15 comes after
    // every press.
    test::write_file(dir / "taps.txt", "1 dialog ACCEPT\n"
                                       "3 tap Canvas/PrivacyButton\n"
                                       "5 tap Canvas/SocialButton\n"
                                       "7 tap Canvas/InfoButton\n"
                                       "9 tap Canvas/RateButton\n"
                                       "11 dialog RATE NOW\n"
                                       "13 tap Canvas/LeaderboardsButton\n"
                                       "15 dump " +
                                           (dir / "home.json").string() + "\n");
    test::RunResult r = test::run_driftwell(
        {"--headless", "--frames", "20", "--data-dir", (dir / "data").string(), "--script",
         (dir / "taps.txt").string()},
        {"DRIFTWELL_PRIVACY_URL=https://policy.test/",
         "DRIFTWELL_SOCIAL_URL=https://social.test/dw", "DRIFTWELL_SITE_URL=https://maker.test/",
         "DRIFTWELL_STORE_URL=https://store.test/dw"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json home = json::parse(test::read_file(dir / "home.json"));
    // Three addresses come straight from the taps at 3, 5 and 7; the fourth, the store's, comes
    // from RATE NOW at 11.
    EXPECT_EQ(opened(home),
              (std::vector<std::string>{"https://policy.test/", "https://social.test/dw",
                                        "https://maker.test/", "https://store.test/dw"}));
    // Shown on request, whatever its conditions, then taken up: the store page opens.
    EXPECT_EQ(home["platform"]["ratingPrompts"]["recent"],
              json::parse(R"([{"request": "now", "shown": true}, {"choice": "rate"}])"));
    EXPECT_EQ(home["platform"]["leaderboardScreen"]["count"], 1);
}

} // namespace

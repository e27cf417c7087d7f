// What a player meets in a run, played through the program from a script and read from its
// dumps: a continue, taps on a wreck, casual mode left before the start, the bounce at the sides.
#include "tests/support/dump_lookup.h"
#include "tests/support/run_binary.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

using nlohmann::json;
using test::find_object;
using test::object;

double x_of(const json& o) {
    return o["position"][0].get<double>();
}
double y_of(const json& o) {
    return o["position"][1].get<double>();
}
const json& player_state(const json& d) {
    return object(d, "Player")["components"]["Player"];
}
int recorded(const json& d, const std::string& channel) {
    const json& p = d["platform"];
    return p.contains(channel) ? p[channel]["count"].get<int>() : 0;
}

// One scripted run: `script` is the player's input; a dump is taken at each of `at`.
struct Played {
    test::TempDir dir{"run-moments"};
    std::map<int, json> dumps;

    void play(const std::string& seed, int frames, std::string script, const std::vector<int>& at,
              const std::string& data = "data") {
        for (int f : at)
            script += std::to_string(f) + " dump " + path(f) + "\n";
        test::write_file(dir / "script.txt", script);
        test::RunResult r = test::run_driftwell(
            {"--headless", "--scene", "1", "--seed", seed, "--frames", std::to_string(frames),
             "--data-dir", (dir / data).string(), "--script", (dir / "script.txt").string()});
        ASSERT_EQ(r.exit_code, 0) << r.output;
        for (int f : at)
            dumps[f] = json::parse(test::read_file(path(f)));
    }
    std::string path(int frame) const {
        return (dir / ("f" + std::to_string(frame) + ".json")).string();
    }
    // The first dumped frame at which the character lies dead.
    int first_dead() const {
        for (auto& [f, d] : dumps)
            if (player_state(d)["isDead"] == true) return f;
        return -1;
    }
};

// How much of the view's height the snow tiles cover, and whether both walls are drawn there.
struct ViewCover {
    double covered = 0; // of the 10 units the camera sees
    bool left_wall = false, right_wall = false;
};

ViewCover cover_of(const json& d) {
    double cy = y_of(object(d, "Main Camera"));
    double lo = cy - 5, hi = cy + 5;
    std::vector<std::pair<double, double>> spans;
    ViewCover c;
    for (auto& o : d["objects"]) {
        if (o["activeInHierarchy"] != true || !o["components"].contains("SpriteRenderer")) continue;
        const json& sprite = o["components"]["SpriteRenderer"];
        std::string name = sprite["sprite"].get<std::string>();
        double y = y_of(o), half = 2.02;
        if (y + half < lo || y - half > hi) continue;
        if (name == "snow_tile") spans.push_back({std::max(lo, y - half), std::min(hi, y + half)});
        c.left_wall |= name == "snow_edge_left";
        c.right_wall |= name == "snow_edge_right";
    }
    std::sort(spans.begin(), spans.end());
    double reach = lo;
    for (auto [a, b] : spans) {
        if (b <= reach) continue;
        c.covered += b - std::max(a, reach);
        reach = b;
    }
    return c;
}

// Stages whose middle lies below the character and within the view: things still to meet.
int stages_ahead(const json& d) {
    double py = y_of(object(d, "Player"));
    double cy = y_of(object(d, "Main Camera"));
    int n = 0;
    for (auto& o : d["objects"])
        n += o["components"].contains("Stage") && o["activeInHierarchy"] == true && y_of(o) < py &&
             y_of(o) > cy - 9;
    return n;
}

// A crash, the panel, the continue: through the countdown and after the character reappears 20
// units up the slope, the whole view is snow between both walls, with stages ahead, and the
// distance and the stars carry on.
TEST(RunMoments, AContinueLandsOnSnowWithTheWallsAndFreshStagesAhead) {
    Played p;
    std::vector<int> at;
    for (int f = 400; f <= 700; f += 20)
        at.push_back(f);
    p.play("7", 701, "10 tap\n", at, "find");
    int dead = p.first_dead();
    ASSERT_GT(dead, 0) << "the seed's run crashes in its first ten seconds";
    int cont = dead + 80; // the explosion has played and the panel is up
    std::vector<int> after;
    for (int f : {cont + 1, cont + 120, cont + 239, cont + 240, cont + 241, cont + 242, cont + 260,
                  cont + 400, cont + 600})
        after.push_back(f);
    Played q;
    q.play("7", cont + 601,
           "10 tap\n" + std::to_string(cont) + " tap Canvas/GameOverPanel/Box/Continue\n", [&] {
               std::vector<int> all = after;
               all.push_back(cont - 1);
               return all;
           }());
    const json& before = q.dumps[cont - 1];
    ASSERT_EQ(object(before, "Canvas/GameOverPanel")["active"], true);
    double crash_y = y_of(object(before, "Player"));
    int distance = object(before, "ScoreSystem")["components"]["ScoreSystem"]["vertScore"];
    int stars = object(before, "GameController")["components"]["GameController"]["totalStars"];
    bool came_back = false;
    for (int f : after) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const json& d = q.dumps[f];
        ViewCover c = cover_of(d);
        EXPECT_NEAR(c.covered, 10.0, 1e-3) << "blank snow in the view";
        EXPECT_TRUE(c.left_wall);
        EXPECT_TRUE(c.right_wall);
        EXPECT_GE(object(d, "ScoreSystem")["components"]["ScoreSystem"]["vertScore"].get<int>(),
                  distance);
        EXPECT_GE(
            object(d, "GameController")["components"]["GameController"]["totalStars"].get<int>(),
            stars);
        if (player_state(d)["isDead"] == false) {
            came_back = true;
            EXPECT_GE(stages_ahead(d), 1);
        }
    }
    EXPECT_TRUE(came_back);
    EXPECT_NEAR(y_of(object(q.dumps[cont + 241], "Player")), crash_y + 20, 0.2)
        << "reappears 20 units up the slope";
}

// In the order a player makes them: taps in pairs drain the energy to an exhaustion; more taps
// land on the wreck; the continue; taps through its countdown. The run ends once: one panel,
// one save and one rating request, the cause is the exhaustion, and the countdown runs to its
// end under no panel.
TEST(RunMoments, TapsOnAWreckAndThroughTheCountdownEndTheRunOnce) {
    std::string drain = "10 tap\n";
    for (int f = 260; f < 420; f += 4)
        drain += std::to_string(f) + " tap\n" + std::to_string(f + 1) + " tap\n";
    Played find;
    std::vector<int> marks;
    for (int f = 262; f < 430; f += 4)
        marks.push_back(f);
    find.play("7", 431, drain, marks);
    int dead = find.first_dead();
    ASSERT_GT(dead, 0) << "the taps exhaust the character";
    ASSERT_EQ(player_state(find.dumps[dead])["isDead"], true);
    ASSERT_LE(object(find.dumps[dead], "Player")["components"]["Health"]["CurrentHealth"], 0);

    // The same taps up to the exhaustion, then fourteen on the wreck, the continue, and taps
    // through its countdown.
    std::string script = "10 tap\n";
    for (int f = 260; f < dead; f += 4)
        script += std::to_string(f) + " tap\n" + std::to_string(f + 1) + " tap\n";
    int wreck = dead + 20;
    for (int i = 0; i < 14; ++i)
        script += std::to_string(wreck + 3 * i) + " tap 20 480\n";
    int cont = wreck + 60;
    script += std::to_string(cont) + " tap Canvas/GameOverPanel/Box/Continue\n";
    std::vector<int> countdown;
    for (int f = cont + 20; f < cont + 230; f += 30) {
        script += std::to_string(f) + " tap 20 480\n";
        countdown.push_back(f + 2);
    }
    Played p;
    std::vector<int> at = countdown;
    at.push_back(cont - 1);
    at.push_back(cont + 260);
    p.play("7", cont + 261, script, at);

    const json& wrecked = p.dumps[cont - 1];
    EXPECT_EQ(object(wrecked, "Canvas/GameOverPanel")["active"], true);
    EXPECT_EQ(object(wrecked, "Canvas/GameOverPanel/Box/Cause")["components"]["Text"]["text"],
              "No Energy!");
    EXPECT_EQ(recorded(wrecked, "achievementSaves"), 1);
    EXPECT_EQ(recorded(wrecked, "ratingPrompts"), 1);
    EXPECT_LT(object(wrecked, "Player")["components"]["Health"]["CurrentHealth"].get<double>(), -20)
        << "each tap on the wreck still costs";
    for (int f : countdown) {
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(object(p.dumps[f], "Canvas/GameOverPanel")["active"], false);
        EXPECT_EQ(object(p.dumps[f], "Canvas/Countdown")["active"], true);
        EXPECT_EQ(recorded(p.dumps[f], "achievementSaves"), 1);
        EXPECT_EQ(recorded(p.dumps[f], "ratingPrompts"), 1);
    }
    const json& going = p.dumps[cont + 260];
    EXPECT_EQ(player_state(going)["isDead"], false);
    EXPECT_EQ(object(going, "Canvas/GameOverPanel")["active"], false);
    EXPECT_GT(object(going, "Player")["components"]["Health"]["CurrentHealth"].get<double>(), 50);
}

// Casual mode stored, then switched off on the start screen: snowballs come at the normal rate
// and shield bubbles come at all, as in a run that was never casual.
TEST(RunMoments, CasualModeSwitchedOffBeforeTheStartPlaysAsANormalRun) {
    std::vector<int> at;
    for (int f = 600; f <= 2400; f += 60)
        at.push_back(f);
    auto counts = [&](Played& p) {
        int most_snowballs = 0, bubbles = 0;
        for (auto& [f, d] : p.dumps) {
            most_snowballs = std::max(most_snowballs, test::count_named(d, "Snowball"));
            bubbles += test::count_named(d, "Bubble");
        }
        return std::pair{most_snowballs, bubbles};
    };
    // The player never taps after the start: the character bounces from wall to wall.
    Played normal;
    normal.play("4", 2401, "10 tap\n", at);
    Played switched;
    switched.play("4", 40, "5 tap Canvas/StartHint/CasualSwitch\n", {30});
    ASSERT_EQ(switched.dumps[30]["prefs"]["CasualMode"], 1);
    switched.play("4", 2401, "5 tap Canvas/StartHint/CasualSwitch\n10 tap\n", at);
    ASSERT_EQ(switched.dumps[600]["prefs"]["CasualMode"], 0);
    auto [normal_most, normal_bubbles] = counts(normal);
    auto [most, bubbles] = counts(switched);
    ASSERT_GT(normal_most, 0);
    EXPECT_LE(most, normal_most + 1) << "snowballs at twice the rate";
    EXPECT_GT(bubbles, 0) << "no shield bubbles";
    EXPECT_GT(normal_bubbles, 0);
}

// The character's drawn edge, not its centre, meets the walls, which are the slope's sides in
// either orientation: from wall to wall with no taps, it never leaves the slope and turns within
// a step of each side.
TEST(RunMoments, TheBounceKeepsTheDrawnCharacterOnTheSlopeInBothOrientations) {
    const double slope_half = 5.625 / 2, drawn_half = 0.3, step = 5.0 / 60;
    struct Case {
        const char* name;
        std::string before;
    } cases[] = {
        {"portrait", ""},
        {"landscape", "3 tap Canvas/StartHint/Settings/Orientation\n5 dialog Landscape\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> at;
        for (int f = 300; f <= 1200; f += 3)
            at.push_back(f);
        Played p;
        p.play("4", 1201, c.before + "10 tap\n", at);
        double widest = 0;
        int turns = 0, direction = 0;
        for (auto& [f, d] : p.dumps) {
            if (player_state(d)["isDead"] == true) break;
            double x = x_of(object(d, "Player"));
            widest = std::max(widest, std::abs(x));
            int now = player_state(d)["direction"];
            turns += direction != 0 && now != direction;
            direction = now;
        }
        EXPECT_LE(widest + drawn_half, slope_half + 1e-3);
        EXPECT_GE(widest + drawn_half, slope_half - step);
        EXPECT_GE(turns, 2);
    }
}

// A dress choice stored by an earlier launch: the next press goes on from it, and both scenes
// show what was chosen.
TEST(RunMoments, ADressChoiceGoesOnFromTheStoredOneAfterARelaunch) {
    Played p;
    p.play("1", 20,
           "3 tap Canvas/ScarfButton\n6 tap Canvas/ScarfButton\n9 tap Canvas/ScarfButton\n", {15});
    ASSERT_EQ(p.dumps[15]["prefs"]["PlayerScarf"], 3);
    p.play("1", 20, "3 tap Canvas/ScarfButton\n", {15});
    EXPECT_EQ(p.dumps[15]["prefs"]["PlayerScarf"], 4);
    EXPECT_EQ(object(p.dumps[15], "Player/Sprite/Scarf")["components"]["SpriteRenderer"]["sprite"],
              "player_scarf_4");

    test::RunResult r =
        test::run_driftwell({"--headless", "--scene", "0", "--frames", "5", "--data-dir",
                             (p.dir / "data").string(), "--dump", (p.dir / "home.json").string()});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json home = json::parse(test::read_file(p.dir / "home.json"));
    EXPECT_EQ(object(home, "Rider/Scarf")["components"]["SpriteRenderer"]["sprite"],
              "player_scarf_4");

    p.play("1", 20, "3 tap Canvas/ScarfButton\n", {15});
    EXPECT_EQ(p.dumps[15]["prefs"]["PlayerScarf"], 0) << "past the last option, the first";
}

} // namespace

#include "platform/engine/log.h"
#include "platform/store/database.h"
#include "tests/support/dump_lookup.h"
#include "tests/support/run_binary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using test::object;

using nlohmann::json;

std::string text_of(const json& dump, const std::string& path) {
    return object(dump, path)["components"]["Text"]["text"].get<std::string>();
}

struct Submission {
    int board;
    int64_t score;
    bool operator==(const Submission&) const = default;
};

std::vector<Submission> submissions(const json& dump) {
    std::vector<Submission> out;
    for (auto& s : dump["platform"]["leaderboardSubmissions"]["recent"])
        out.push_back({s["board"].get<int>(), s["score"].get<int64_t>()});
    return out;
}

// What the crash must have sent, read from the state it was sent from.
std::vector<Submission> expected_set(const json& dump) {
    return {
        {0, object(dump, "ScoreSystem")["components"]["ScoreSystem"]["vertScore"].get<int>()},
        {1,
         object(dump, "GameController")["components"]["GameController"]["totalStars"].get<int>()},
        {2, dump["prefs"]["LifeVertScore"].get<int>()}};
}

// A whole run from a script: the start, a crash, the game-over panel, the continue, a second crash.
// The dump and the stored files must agree on what was submitted and what was kept.
TEST(CrashAndContinue, TwoCrashesOfOneRunSubmitTwiceAndKeepOneRowOfTheWholeRun) {
    test::TempDir dir("crash-continue");
    test::write_file(dir / "run.txt", "10 tap\n300 tap\n530 dump " + (dir / "first.json").string() +
                                          "\n540 tap Canvas/GameOverPanel/Box/Continue\n620 dump " +
                                          (dir / "restart.json").string() + "\n");
    test::RunResult r =
        test::run_driftwell({"--headless", "--scene", "1", "--seed", "3", "--frames", "1700",
                             "--data-dir", (dir / "data").string(), "--script",
                             (dir / "run.txt").string(), "--dump", (dir / "end.json").string()});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json first = json::parse(test::read_file(dir / "first.json"));
    json restart = json::parse(test::read_file(dir / "restart.json"));
    json end = json::parse(test::read_file(dir / "end.json"));

    // The first crash: the panel with its cause and the records, three submissions.
    EXPECT_EQ(object(first, "Canvas/GameOverPanel")["active"], true);
    EXPECT_EQ(text_of(first, "Canvas/GameOverPanel/Box/Cause"), "Crashed!");
    std::vector<Submission> once = submissions(first);
    ASSERT_EQ(once.size(), 3u);
    EXPECT_EQ(once, expected_set(first));
    EXPECT_GT(once[0].score, 0);
    EXPECT_EQ(first["prefs"]["HighVertScore"].get<int64_t>(), once[0].score);
    EXPECT_EQ(first["prefs"]["HighScore"].get<int64_t>(), once[1].score);
    EXPECT_EQ(text_of(first, "Canvas/GameOverPanel/Box/ScoreNormal/HighVertScore/Value"),
              std::to_string(once[0].score));
    EXPECT_EQ(first["platform"]["achievementSaves"]["count"], 1);
    EXPECT_EQ(first["platform"]["cameraShakes"]["count"], 1);
    EXPECT_EQ(first["platform"]["vibrations"]["count"], 1);

    // The continue: counting down, hidden, shielded once it is back.
    EXPECT_EQ(object(restart, "Canvas/GameOverPanel")["active"], false);
    EXPECT_EQ(object(restart, "Canvas/Countdown")["active"], true);
    EXPECT_EQ(object(restart, "Player/Sprite")["active"], false);
    EXPECT_EQ(object(end, "Player/Sprite/Shield")["active"], false) << "ten seconds are over";

    // The second crash submits the run's whole distance, continue included.
    ASSERT_EQ(end["platform"]["cameraShakes"]["count"], 2) << "the script expects a second crash";
    EXPECT_EQ(object(end, "Canvas/GameOverPanel")["active"], true);
    std::vector<Submission> twice = submissions(end);
    ASSERT_EQ(twice.size(), 6u);
    EXPECT_EQ(std::vector<Submission>(twice.begin(), twice.begin() + 3), once);
    std::vector<Submission> second(twice.begin() + 3, twice.end());
    EXPECT_EQ(second, expected_set(end));
    EXPECT_GT(second[0].score, once[0].score);
    EXPECT_EQ(end["prefs"]["HighVertScore"].get<int64_t>(), second[0].score);
    EXPECT_EQ(end["prefs"]["LifeVertScore"].get<int64_t>(), second[0].score);
    EXPECT_FALSE(end["prefs"].contains("casualHighVertScore"));

    // The stored files: the scores in the database, the progress in its JSON file.
    eng::Log log;
    log.set_echo(false);
    eng::Database db(dir / "data" / "driftwell.db", log);
    // One run, one row on each board: its best, the second crash's.
    std::vector<Submission> stored;
    db.read("SELECT board, score FROM scores ORDER BY board, rowid", {},
            [&](const eng::SqlRow& row) {
                stored.push_back({static_cast<int>(row.integer(0)), row.integer(1)});
            });
    EXPECT_EQ(stored, second);
    json progress = json::parse(
        test::read_file(dir / "data" / "SaveData" / "Achievements" / "achievement-save.json"));
    std::map<int, int> by_id;
    for (auto& e : progress["achievementProgressList"])
        by_id[e["id"].get<int>()] = e["value"].get<int>();
    EXPECT_EQ(by_id[1], 1) << "Newbie, from the first star";
    EXPECT_EQ(by_id[8], second[0].score >= 15 ? 15 : 0) << "Puppy";
}

} // namespace

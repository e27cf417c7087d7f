// The board server as the game meets it: a real driftwell-board on 127.0.0.1 started by the
// test, each case on SQLite and on a PostgreSQL cluster of the test's own.
#include "platform/services/board_client.h"
#include "platform/services/daily_seed.h"
#include "platform/services/sha256.h"
#include "platform/store/outbox.h"
#include "server/tests/board_fixture.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <thread>

namespace board_test {
namespace {

using nlohmann::json;

// Each test body runs once per backend name from the list at the end of the file. `SetUp` turns
// that name into a database address, `start` launches server processes on it, and the tests talk
// to them over HTTP. Servers started within one test share that one database, which lets a second
// server show what the first one had stored.
class BoardServerTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            database_ = "sqlite:" + (folder_.path() / "board.db").string();
            return;
        }
        // The cluster is started for the PostgreSQL half only. A fatal failure in `SetUp` makes
        // GoogleTest skip the test body, so no test goes on with `database_` unset.
        postgres_ = std::make_unique<PostgresCluster>();
        ASSERT_TRUE(postgres_->running())
            << "this machine cannot run the PostgreSQL half of the board tests: "
            << postgres_->error();
        database_ = postgres_->address();
    }

    // The reference stays valid when a later call makes the vector grow, because the vector holds
    // pointers and the servers themselves don't move. Port 0 takes any free port. Each server logs
    // to a file numbered by the servers started before it: `server0`, then `server1`. The check is
    // an EXPECT because ASSERT can't be used in a function that returns a value.
    BoardServer& start(std::vector<std::string> options = {}, int port = 0) {
        servers_.push_back(std::make_unique<BoardServer>(
            database_, std::move(options),
            folder_.path() / ("server" + std::to_string(servers_.size()))));
        BoardServer& s = *servers_.back();
        s.use_port(port);
        EXPECT_TRUE(s.start()) << s.error();
        return s;
    }

    // The order of these members matters. They are destroyed in reverse, so the servers go first,
    // then the cluster, and last the folder with the SQLite file and the logs that the servers
    // use.
    TempFolder folder_;
    std::unique_ptr<PostgresCluster> postgres_;
    std::string database_;
    std::vector<std::unique_ptr<BoardServer>> servers_;
};

// Keeps the order of the rows, so comparing the result checks the ranking as well as who is on the
// board. A null, as when an answer has no rows, gives an empty list.
std::vector<std::string> names(const json& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(r["name"]);
    return out;
}

// Two players send one run each, so a player's best and lifetime total are the same number, and
// the same two distances can be expected on boards 0 and 2.
TEST_P(BoardServerTest, RanksVerifiedRunsOnEveryBoardOfTheirMode) {
    // Sent the moment they start, so each holds less play than the server's allowance of 10 s
    // ahead of the wall time: 600 frames came to 10.0000008 s, refused whenever the start and
    // the submission fell in one millisecond.
    std::vector<RecordedRun> runs = {record_run(11, 540), record_run(12, 360, RunBegun::from_home)};
    // With equal distances there would be no definite first place, and the order checked below
    // would mean nothing.
    ASSERT_NE(runs[0].distance, runs[1].distance);
    // `far` is the index of the longer run and `1 - far` that of the other: distances 300 and 200
    // give 0 and 1. The shorter run is sent first, so a board in order of arrival would fail the
    // check.
    size_t far = runs[0].distance > runs[1].distance ? 0 : 1;
    BoardServer& server = start();
    std::string ann = server.sign_in("Ann");
    std::string bob = server.sign_in("Bøb ⛷");

    Reply a = server.submit(ann, runs[1 - far].replay, runs[1 - far].distance, runs[1 - far].stars);
    EXPECT_EQ(a.status, 200) << a.body.dump();
    EXPECT_EQ(a.body["status"], "ranked");
    Reply b = server.submit(bob, runs[far].replay, runs[far].distance, runs[far].stars);
    EXPECT_EQ(b.status, 200) << b.body.dump();

    Reply top = server.get("/v1/boards/0?n=10");
    ASSERT_EQ(top.status, 200);
    EXPECT_EQ(names(top.body["rows"]), (std::vector<std::string>{"Bøb ⛷", "Ann"}));
    EXPECT_EQ(top.body["rows"][0]["score"], runs[far].distance);
    EXPECT_EQ(server.get("/v1/boards/2").body["rows"][1]["score"], runs[1 - far].distance);
    EXPECT_TRUE(server.get("/v1/boards/3").body["rows"].empty()) << "a normal run on casual";

    // Three rows are asked for around Ann but only two players exist, so the answer is the whole
    // board, with her rank counted from 1.
    Reply around = server.get("/v1/boards/0/around?n=3", ann);
    ASSERT_EQ(around.status, 200) << around.body.dump();
    EXPECT_EQ(around.body["rank"], 2);
    EXPECT_EQ(names(around.body["rows"]), (std::vector<std::string>{"Bøb ⛷", "Ann"}));
    EXPECT_EQ(server.get("/v1/runs/" + a.body["digest"].get<std::string>()).body["status"],
              "ranked");
}

// Each case changes one thing in a run that is otherwise valid, so the reason given can be tied to
// that change. The untouched run is sent last to show that it was acceptable all along.
TEST_P(BoardServerTest, RefusesATamperedRunAndSaysWhy) {
    RecordedRun run = record_run(11, 360);
    // One input changed: the run's second tap left out.
    std::string one_tap_less = run.replay;
    // A tap is a press line followed directly by its release line. The match takes in the newline
    // on both sides, so the replacement puts one back to keep the neighbouring lines apart. The
    // iterator is moved on once to reach the second tap; with fewer than two the text stays
    // unchanged and the assertion below stops the test.
    std::regex tap("\n[0-9]+ press [0-9]+ [0-9]+\n[0-9]+ release\n");
    auto taps = std::sregex_iterator(run.replay.begin(), run.replay.end(), tap);
    if (taps != std::sregex_iterator() && ++taps != std::sregex_iterator())
        one_tap_less.replace(static_cast<size_t>(taps->position()),
                             static_cast<size_t>(taps->length()), "\n");
    ASSERT_NE(one_tap_less, run.replay) << "the recorded run has fewer than two taps";
    // The result line and the claim are raised by the same 5, so they agree with each other: a
    // distance of 240 becomes 245 in both. Only playing the replay again can show the difference.
    std::string rewritten_result =
        std::regex_replace(run.replay, std::regex("\nresult [0-9]+ "),
                           "\nresult " + std::to_string(run.distance + 5) + " ");
    // The new value is still hexadecimal, so the line keeps its form and only what it says is
    // different.
    std::string other_scenes = std::regex_replace(run.replay, std::regex("\nscenes [0-9a-f]+\n"),
                                                  "\nscenes 0123456789abcdef\n");
    // `reason` is a part of the expected text, not all of it. A false star count is refused with
    // the same words as a false distance, so the two claim cases share one.
    struct Case {
        const char* what;
        std::string replay;
        std::int64_t distance, stars;
        const char* reason;
    } cases[] = {
        {"one tap left out", one_tap_less, run.distance, run.stars, "plays this replay otherwise"},
        {"distance claimed higher", run.replay, run.distance + 1, run.stars, "claimed distance"},
        {"stars claimed higher", run.replay, run.distance, run.stars + 3, "claimed distance"},
        {"result line rewritten with the claim", rewritten_result, run.distance + 5, run.stars,
         "plays this replay otherwise"},
        {"other scene files", other_scenes, run.distance, run.stars, "other scene files"},
    };
    BoardServer& server = start();
    std::string cheat = server.sign_in("Cheat");
    for (const Case& c : cases) {
        Reply r = server.submit(cheat, c.replay, c.distance, c.stars);
        EXPECT_EQ(r.status, 422) << c.what << ": " << r.body.dump();
        EXPECT_EQ(r.body["status"], "refused") << c.what;
        EXPECT_NE(r.body.value("reason", "").find(c.reason), std::string::npos)
            << c.what << ": " << r.body.dump();
    }
    EXPECT_TRUE(server.get("/v1/boards/0").body["rows"].empty());
    EXPECT_TRUE(server.get("/v1/boards/2").body["rows"].empty());
    // Refusals are not kept: the true claim on the same replay still ranks.
    EXPECT_EQ(server.submit(cheat, run.replay, run.distance, run.stars).status, 200);
}

// What another player needs to race a ranked run: its digest on the board of bests, and its
// replay as it was sent. Nothing else is handed out: not a refused run, not an unknown digest,
// and a board of sums names no run.
TEST_P(BoardServerTest, HandsOutTheReplayOfARankedRunOnly) {
    std::vector<RecordedRun> runs = {record_run(21, 600), record_run(22, 360)};
    // The board must keep the longer run when a shorter one follows, which can only be seen if the
    // two differ.
    ASSERT_NE(runs[0].distance, runs[1].distance);
    size_t far = runs[0].distance > runs[1].distance ? 0 : 1;
    BoardServer& server = start();
    std::string ann = server.sign_in("Ann");
    Reply best = server.submit(ann, runs[far].replay, runs[far].distance, runs[far].stars);
    ASSERT_EQ(best.status, 200) << best.body.dump();
    Reply worse =
        server.submit(ann, runs[1 - far].replay, runs[1 - far].distance, runs[1 - far].stars);
    ASSERT_EQ(worse.status, 200) << worse.body.dump();
    // The claim is 1000 above the best run, so if it were wrongly accepted it would take first
    // place and the digest check on the top row would fail.
    Reply refused = server.submit(ann, record_run(23, 360).replay, runs[far].distance + 1000, 0);
    ASSERT_EQ(refused.status, 422) << refused.body.dump();

    json top = server.get("/v1/boards/0?n=10").body["rows"];
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]["digest"], best.body["digest"]) << "a worse run replaced the best's";
    // JSON objects of this library iterate in alphabetical order of their keys, so the list can be
    // compared as it stands. It is the exact set: a field added to the rows of this board fails
    // here until it is listed.
    std::vector<std::string> keys;
    for (auto& [key, value] : top[0].items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"digest", "name", "player", "rank", "score"}));
    EXPECT_FALSE(server.get("/v1/boards/2").body["rows"][0].contains("digest"))
        << "a lifetime total is no one run";
    EXPECT_EQ(server.get("/v1/boards/0/around?n=1", ann).body["rows"][0]["digest"],
              best.body["digest"]);

    // A plain HTTP client is used because `Reply` holds parsed JSON, while a replay comes back as
    // text whose exact bytes and content type are checked.
    httplib::Client client("127.0.0.1", server.port());
    // The second case shows that a run needs to be ranked, not to be the player's best, for its
    // replay to be handed out. `%2F` is an encoded slash, so the last digest stands for
    // `../../board.db`.
    struct Case {
        const char* what;
        std::string digest;
        int status;
        std::string body; // the exact answer, for a replay
    } cases[] = {
        {"the best run", best.body["digest"], 200, runs[far].replay},
        {"a ranked run that is no best", worse.body["digest"], 200, runs[1 - far].replay},
        {"a refused run", refused.body["digest"], 404, ""},
        {"an unknown digest", std::string(64, 'a'), 404, ""},
        {"a short digest", std::string(63, 'a'), 404, ""},
        {"a path in the digest", "..%2F..%2Fboard.db", 404, ""},
    };
    for (const Case& c : cases) {
        auto r = client.Get("/v1/runs/" + c.digest + "/replay");
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
        if (c.status == 200) {
            EXPECT_EQ(r->body, c.body) << c.what;
            // `rfind` with position 0 looks at the start only, so this accepts `text/plain` with a
            // charset after it.
            EXPECT_EQ(r->get_header_value("Content-Type").rfind("text/plain", 0), 0u) << c.what;
        } else {
            // With exceptions turned off, a body that isn't JSON gives a discarded value, which is
            // not an object. The next check then fails and prints the body, where a throw would
            // have ended the test.
            json error = json::parse(r->body, nullptr, false);
            EXPECT_TRUE(error.is_object() && error.contains("error")) << c.what << ": " << r->body;
            EXPECT_EQ(r->body.find("replay "), std::string::npos) << c.what;
        }
    }
}

// `submit` starts a new run each time, so the repeats come with fresh run numbers and must be
// recognised by the replay itself.
TEST_P(BoardServerTest, CountsTheSameRunOnceHoweverOftenItIsSent) {
    RecordedRun run = record_run(12, 360);
    BoardServer& server = start();
    std::string ann = server.sign_in("Ann");
    std::string bob = server.sign_in("Bob");
    Reply first = server.submit(ann, run.replay, run.distance, run.stars);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_FALSE(first.body["duplicate"]);
    // A comment line is added and every space doubled, so the bytes differ while the replay says
    // the same. The server must answer with the first digest, which it couldn't do if it hashed
    // the text just as sent.
    std::string commented =
        "# sent again\n" + std::regex_replace(run.replay, std::regex(" "), "  ");
    for (const std::string& again : {run.replay, commented}) {
        Reply r = server.submit(ann, again, run.distance, run.stars);
        EXPECT_EQ(r.status, 200) << r.body.dump();
        EXPECT_TRUE(r.body["duplicate"]);
        EXPECT_EQ(r.body["digest"], first.body["digest"]);
    }
    EXPECT_TRUE(server.submit(bob, run.replay, run.distance, run.stars).body["duplicate"])
        << "another player's copy of a ranked run";
    // One row means that Bob's copy gave him no total, and its score means that Ann's two repeats
    // added nothing to hers.
    json life = server.get("/v1/boards/2").body["rows"];
    ASSERT_EQ(life.size(), 1u) << life.dump();
    EXPECT_EQ(life[0]["score"], run.distance) << "the lifetime distance counted it once";
}

// A submission needs a token the server knows and a run started with that same token. A missing or
// unknown token is answered 401; a valid token of another player passes that step and is refused
// with 422 for the run.
TEST_P(BoardServerTest, RefusesATokenThatIsNotTheRunnersOwn) {
    RecordedRun run = record_run(13, 360);
    BoardServer& server = start();
    std::string ann = server.sign_in("Ann");
    std::string eve = server.sign_in("Eve");
    std::int64_t anns_run = server.start_run(ann);
    // The body is built by hand because `submit` would start a run of its own for whichever token
    // it is given, and Eve would then be sending her own run.
    json body = {{"run", anns_run},
                 {"replay", run.replay},
                 {"distance", run.distance},
                 {"stars", run.stars}};

    Reply stolen = server.post("/v1/runs", body, eve);
    EXPECT_EQ(stolen.status, 422) << stolen.body.dump();
    EXPECT_NE(stolen.body.value("reason", "").find("did not see this run start"),
              std::string::npos);
    for (const std::string& token : {std::string(), std::string("0123"), std::string(64, 'a')})
        EXPECT_EQ(server.post("/v1/runs", body, token).status, 401) << "token \"" << token << "\"";
    EXPECT_EQ(server.get("/v1/boards/0/around", "not-a-token").status, 401);

    // Ann's run still counts after all the failed attempts with its number, so a refused
    // submission doesn't use the run up.
    Reply own = server.post("/v1/runs", body, ann);
    EXPECT_EQ(own.status, 200) << own.body.dump();
    EXPECT_EQ(names(server.get("/v1/boards/0").body["rows"]), std::vector<std::string>{"Ann"});
}

// A run's frame times must match the wall time between its start and its submission: a run
// played at half speed took twice its game time, one made faster than real time took less.
TEST_P(BoardServerTest, RefusesARunPlayedInSlowMotion) {
    // Five different seeds are played, one for each submission, so none of them can be taken for a
    // repeat of another.
    std::vector<RecordedRun> runs = record_runs(14, 5, 360); // 6 s of play each
    BoardServer& server = start({"--time-slack", "2"});
    std::string ann = server.sign_in("Ann");
    auto body = [](std::int64_t id, const RecordedRun& r) {
        return json{
            {"run", id}, {"replay", r.replay}, {"distance", r.distance}, {"stars", r.stars}};
    };
    // Tells the server that a run has ended before its replay is sent. The hash ties that moment
    // to exact bytes, so it only helps a submission of that same replay.
    auto end = [&](std::int64_t id, const std::string& replay) {
        return server.post("/v1/runs/end",
                           {{"run", id}, {"replay_sha256", eng::sha256_hex(replay)}}, ann);
    };
    // The four runs start together, so the two sleeps below set how much wall time has passed for
    // each of them: about 6.2 s after the first and 13.2 s after the second, against 6 s of play
    // and a slack of 2 s.
    std::int64_t at_speed = server.start_run(ann);
    std::int64_t half_speed = server.start_run(ann);
    std::int64_t sent_late = server.start_run(ann);   // told its end in time, sent later
    std::int64_t ended_early = server.start_run(ann); // told an end before it was played out

    // `submit` starts the run and sends it at once, so 6 s of play arrive after almost no wall
    // time, well over the 2 s of slack.
    Reply too_fast = server.submit(ann, runs[2].replay, runs[2].distance, runs[2].stars);
    EXPECT_EQ(too_fast.status, 422) << too_fast.body.dump();
    EXPECT_NE(too_fast.body.value("reason", "").find("started"), std::string::npos);
    // This is accepted although the hash belongs to no run, since the replay it would have to
    // match has not arrived yet. The mismatch shows only at the submission below.
    EXPECT_EQ(end(ended_early, "a replay not yet played").status, 200);

    // 6.2 s have passed for 6 s of play, which is within the slack both ways, so the run sent now
    // ranks. The end of `sent_late` is told at the same moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(6200));
    Reply real_time = server.post("/v1/runs", body(at_speed, runs[0]), ann);
    EXPECT_EQ(real_time.status, 200) << real_time.body.dump();
    EXPECT_EQ(end(sent_late, runs[3].replay).status, 200);

    // The wall time is now about 13.2 s, more than the 6 + 2 = 8 s allowed. `half_speed` is
    // refused for it. `sent_late` passes because its end was recorded at 6.2 s, while
    // `ended_early` told a hash that doesn't match and gains nothing from it.
    std::this_thread::sleep_for(std::chrono::milliseconds(7000));
    Reply slow = server.post("/v1/runs", body(half_speed, runs[1]), ann);
    EXPECT_EQ(slow.status, 422) << slow.body.dump();
    EXPECT_NE(slow.body.value("reason", "").find("slower than real time"), std::string::npos);
    Reply late = server.post("/v1/runs", body(sent_late, runs[3]), ann);
    EXPECT_EQ(late.status, 200) << "its end came with its digest in time: " << late.body.dump();
    Reply early = server.post("/v1/runs", body(ended_early, runs[4]), ann);
    EXPECT_EQ(early.status, 422) << "an end told for other bytes times nothing: "
                                 << early.body.dump();
    EXPECT_EQ(server.get("/v1/boards/2").body["rows"][0]["score"],
              runs[0].distance + runs[3].distance);
}

// The status says how far a body got: 400 when it is not JSON of the expected shape, 413 when it
// asks for too much, 422 when it is well formed but its content is refused.
TEST_P(BoardServerTest, RefusesBadBodiesAndKeepsAnswering) {
    RecordedRun run = record_run(17, 360);
    // The limit lies between two cases: the deep JSON of 200,000 bytes is below 512 KB and so must
    // be refused for its content, while the 100 MB body is refused for its size.
    BoardServer& server = start({"--max-body-kb", "512"});
    std::string ann = server.sign_in("Ann");
    std::int64_t id = server.start_run(ann);
    // Wraps a replay in a complete body with a real run number, so only the replay text can be at
    // fault. `dump` escapes the line breaks, which keeps the body valid JSON.
    auto with_replay = [&](const std::string& replay) {
        return json{{"run", id}, {"replay", replay}, {"distance", 0}, {"stars", 0}}.dump();
    };
    // The part of a real replay before its first frame line. The cases add frame lines of their
    // own to it, so those lines are the only thing wrong.
    std::string header = run.replay.substr(0, run.replay.find("dt "));
    // The garbage is built with an explicit length because it begins with a zero byte, which would
    // end a plain C string at once. The billion frames take only a few bytes to write, so the 413
    // is for the frame count. Of the two overflowing counts, each is the largest 64-bit signed
    // number: each fits alone, but their sum does not.
    struct Case {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"garbage", std::string("\x00\xff{\"replay\":", 11) + "\x01\x02", 400},
        {"not an object", "[1,2,3]", 400},
        {"deep JSON", std::string(100000, '[') + std::string(100000, ']'), 400},
        {"deep inside a member", "{\"replay\":" + std::string(50, '{') + std::string(50, '}') + "}",
         400},
        {"no replay", "{\"run\":1}", 400},
        {"100 MB", std::string(100 << 20, ' '), 413},
        {"a billion frames", with_replay(header + "dt 0.016666668 1000000000\n"), 413},
        {"frame counts that overflow",
         with_replay(header + "dt 0.01 9223372036854775807\ndt 0.01 9223372036854775807\n"), 413},
        {"not a replay", with_replay("hello\n"), 422},
        {"a frame time of zero", with_replay(header + "dt 0 100\n"), 422},
        {"a line without end", with_replay(std::string(10000, 'x')), 422},
    };
    for (const Case& c : cases) {
        Reply r = server.post_raw("/v1/runs", c.body, ann);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.dump();
        EXPECT_TRUE(r.body.is_object() && r.body.contains("error"))
            << c.what << ": " << r.body.dump();
        // Asked after every case, so a crash or a hang is blamed on the body that caused it.
        EXPECT_EQ(server.get("/v1/health").status, 200) << "after " << c.what;
    }
    // Names as sent, inside the JSON string's quotes: escapes and raw bytes alike.
    struct Name {
        // A single backslash is resolved by the C++ compiler and goes out as raw UTF-8; a double
        // one reaches the server as a JSON escape. 24 letters pass and 25 do not. Blank names,
        // including those of wide Unicode spaces, and names with control characters are refused
        // with 422. A lone surrogate or broken UTF-8 (cut short, overlong, or an encoded
        // surrogate) isn't valid JSON text, hence 400.
        std::string name;
        int status;
    } names_[] = {{"Ann", 201},
                  {"Zo\u00eb \u96ea", 201},
                  {"Zoë 雪", 201},
                  {std::string(24, 'x'), 201},
                  {std::string(25, 'x'), 422},
                  {"", 422},
                  {"   ", 422},
                  {"\\u3000", 422},
                  {"\u3000\u2003", 422},
                  {"a\\nb", 422},
                  {"\\u007f", 422},
                  {"\\u0085x", 422},
                  {"\\ud800", 400},
                  {"\xc3", 400},
                  {"\xc0\xaf", 400},
                  {"\xed\xa0\x80", 400}};
    for (const Name& n : names_) {
        // The name is pasted between the quotes without escaping, as building the body through the
        // JSON library would change or reject the very bytes under test.
        Reply r = server.post_raw("/v1/players", "{\"name\": \"" + n.name + "\"}");
        EXPECT_EQ(r.status, n.status) << "name \"" << n.name << "\": " << r.body.dump();
    }
    EXPECT_EQ(server.post_raw("/v1/players", "{\"name\": 7}").status, 400);
    Reply good = server.submit(ann, run.replay, run.distance, run.stars);
    EXPECT_EQ(good.status, 200) << good.body.dump();
}

// Ann's and Bob's sign-ins use up the two allowed to their shared address, so the third is
// answered 429. Submissions are counted apart from that, and per player.
TEST_P(BoardServerTest, RefusesAPlayerOrAnAddressOverTheRate) {
    auto runs = record_runs(20, 3, 360);
    BoardServer& server = start({"--rate", "2", "--sign-in-rate", "2"});
    std::string ann = server.sign_in("Ann");
    std::string bob = server.sign_in("Bob");
    Reply third_player = server.post("/v1/players", {{"name", "Cy"}});
    EXPECT_EQ(third_player.status, 429) << "a third sign-in from one address in a minute";
    // `submit` makes two requests, a start and a submission, yet two calls pass at a rate of 2, so
    // starts are not counted along with submissions.
    EXPECT_EQ(server.submit(ann, runs[0].replay, runs[0].distance, runs[0].stars).status, 200);
    EXPECT_EQ(server.submit(ann, runs[1].replay, runs[1].distance, runs[1].stars).status, 200);
    Reply third = server.submit(ann, runs[2].replay, runs[2].distance, runs[2].stars);
    EXPECT_EQ(third.status, 429) << third.body.dump();
    EXPECT_EQ(server.submit(bob, runs[2].replay, runs[2].distance, runs[2].stars).status, 200)
        << "the rate is each player's own";
}

// The server is asked for its seed first, because a daily run has to be played on it. The seed is
// also compared with the game's own calculation for the same day, since the two must agree for
// daily runs to rank.
TEST_P(BoardServerTest, RanksTheDailyBoardOnTodaysSeedOnly) {
    BoardServer& server = start();
    Reply daily = server.get("/v1/daily");
    ASSERT_EQ(daily.status, 200);
    std::uint64_t seed = daily.body["seed"];
    EXPECT_EQ(seed, eng::daily_seed(daily.body["day"]));
    RecordedRun today = record_run(seed, 360);
    RecordedRun other = record_run(seed + 1, 360);
    std::string ann = server.sign_in("Ann");
    Reply ok = server.submit(ann, today.replay, today.distance, today.stars, true);
    EXPECT_EQ(ok.status, 200) << ok.body.dump();
    // The run is sound and its claim is true; only its seed, one above today's, keeps it off the
    // daily board.
    Reply wrong = server.submit(ann, other.replay, other.distance, other.stars, true);
    EXPECT_EQ(wrong.status, 422) << wrong.body.dump();
    EXPECT_NE(wrong.body.value("reason", "").find("daily seed"), std::string::npos);
    json rows = server.get("/v1/boards/daily").body["rows"];
    ASSERT_EQ(rows.size(), 1u) << rows.dump();
    EXPECT_EQ(rows[0]["score"], today.distance);
    // A past day without runs is an empty board, a day that isn't a full date is a bad request,
    // and a board number that doesn't exist is not found.
    EXPECT_EQ(server.get("/v1/boards/daily?day=2001-01-01").body["rows"].size(), 0u);
    EXPECT_EQ(server.get("/v1/boards/daily?day=01-01").status, 400);
    EXPECT_EQ(server.get("/v1/boards/9").status, 404);
}

// The server killed while 200 runs arrive from several clients: every run it acknowledged is
// still ranked after a restart, and sending them all again changes nothing of those.
TEST_P(BoardServerTest, KeepsEveryAcknowledgedRunThroughAKill) {
    const int count = 200;
    std::vector<RecordedRun> runs = record_runs(1000, count, 300);
    // 300 frames are 5 s of play, sent as soon as they are started, and each rider sends many
    // runs. The wide slack and the high rate keep both rules from refusing any, so a missing run
    // can only be due to the kill.
    BoardServer& server = start({"--rate", "100000", "--time-slack", "600"});
    std::vector<std::string> tokens;
    for (int i = 0; i < 8; ++i)
        tokens.push_back(server.sign_in("Rider " + std::to_string(i)));

    std::mutex mutex;
    std::vector<std::pair<int, std::string>> acknowledged; // run, digest
    // Each client takes the next number in one atomic step, so no run is sent by two of them in
    // this phase.
    std::atomic<int> next{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 8; ++c)
        clients.emplace_back([&, c] {
            for (int i = next++; i < count; i = next++) {
                Reply r;
                // An exception that left the thread function would end the whole test program.
                // Here the loop goes on to the next number, so after the kill the clients run
                // quickly through the rest and finish.
                try {
                    r = server.submit(
                        tokens[static_cast<size_t>(c)], runs[static_cast<size_t>(i)].replay,
                        runs[static_cast<size_t>(i)].distance, runs[static_cast<size_t>(i)].stars);
                } catch (const std::exception&) {
                    continue; // the run start was not answered: the server is gone
                }
                // Only an answer that arrived counts as acknowledged. A run cut off by the kill
                // may be stored or not, and the checks below allow for both.
                if (r.status == 200) {
                    std::lock_guard lock(mutex);
                    acknowledged.emplace_back(i, r.body["digest"]);
                }
            }
        });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            // The inner braces release the lock before the sleep, so the clients can add their
            // answers meanwhile.
            std::lock_guard lock(mutex);
            if (acknowledged.size() >= 60) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The kill comes before the join so that it strikes while the clients are still sending. Once
    // they are joined, `acknowledged` has no other user and is read without the lock.
    server.kill_now();
    for (auto& t : clients)
        t.join();
    ASSERT_GE(acknowledged.size(), 60u);
    // If all 200 had been acknowledged, nothing would have been on its way when the server died
    // and the test would prove nothing.
    ASSERT_LT(acknowledged.size(), static_cast<size_t>(count))
        << "killed too late to show anything";

    BoardServer& again = start({"--rate", "100000", "--time-slack", "600"});
    for (const auto& [i, digest] : acknowledged)
        EXPECT_EQ(again.get("/v1/runs/" + digest).body.value("status", ""), "ranked")
            << "acknowledged run " << i << " was lost";

    // Run `i` goes to rider `i % 8`, who may not be the one who sent it first. That doesn't
    // matter: a run already stored is answered 200 as a duplicate and adds nothing, and one that
    // was lost is ranked now. The sum over all riders is therefore the sum of all distances, and
    // 100 rows are more than the 8 riders can fill.
    std::int64_t total = 0;
    for (int i = 0; i < count; ++i) {
        const RecordedRun& r = runs[static_cast<size_t>(i)];
        total += r.distance;
        Reply sent =
            again.submit(tokens[static_cast<size_t>(i % 8)], r.replay, r.distance, r.stars);
        EXPECT_EQ(sent.status, 200) << "run " << i << ": " << sent.body.dump();
    }
    std::int64_t life = 0;
    Reply board = again.get("/v1/boards/2?n=100");
    for (const auto& row : board.body["rows"])
        life += row["score"].get<std::int64_t>();
    EXPECT_EQ(life, total) << "every run counted exactly once across the kill: "
                           << board.body.dump();
}

// Asks `done` before it looks at the clock, so a condition that already holds succeeds even with 0
// seconds. `done` is called again about every 20 ms until it holds or the time is over.
bool wait_until(const std::function<bool()>& done, int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The game's side: runs go through the outbox, so one played while the server is down is sent
// when it is back, after the game was closed and opened again, and each reaches it once.
TEST_P(BoardServerTest, GameOutboxDeliversEveryRunOnceAcrossAnOutageAndARestart) {
    std::vector<RecordedRun> runs = record_runs(40, 4, 360);
    // The port is chosen here and used for both servers, because the client's address is fixed in
    // its settings and must still be right after the restart.
    int port = free_port();
    // A pointer, since the restart below makes a second server object and this variable has to
    // move on to it.
    BoardServer* server = &start({}, port);
    TempFolder game;
    eng::BoardClient::Settings settings;
    settings.url = "http://127.0.0.1:" + std::to_string(port);
    settings.outbox = game.path() / "outbox.db";
    settings.player = "Ann";
    // Short waits between attempts keep the test quick, and the 1 s pause during the outage is
    // longer than the longest of them, which leaves time for retries that must not lose or drop a
    // run.
    settings.first_retry = std::chrono::milliseconds(50);
    settings.longest_retry = std::chrono::milliseconds(400);
    {
        eng::BoardClient client(settings);
        client.run_started();
        client.run_finished(runs[0].replay, runs[0].distance, runs[0].stars, false);
        ASSERT_TRUE(wait_until([&] { return client.waiting() == 0; }, 60)) << client.last_problem();
        EXPECT_TRUE(client.signed_in());

        server->stop();
        client.run_started();
        client.run_finished(runs[1].replay, runs[1].distance, runs[1].stars, false);
        client.run_finished(runs[2].replay, runs[2].distance, runs[2].stars, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        EXPECT_EQ(client.waiting(), 2) << "sent while the server was down";
    } // the game closes with two runs unsent
    // The client is gone by now, so this counts what is in the file itself and not what a running
    // client remembers.
    EXPECT_EQ(eng::Outbox(settings.outbox).size(), 2);

    server = &start({}, port);
    {
        eng::BoardClient client(settings); // the game opens again
        // Nothing waiting means that every run was answered, not that it was ranked: the two from
        // the outage are refused and still leave the outbox.
        ASSERT_TRUE(wait_until([&] { return client.waiting() == 0; }, 60)) << client.last_problem();
        std::optional<std::string> told = client.take_new_problem();
        // Two runs were refused, but the player hears of it once: the first call takes the problem
        // and the next finds none.
        ASSERT_TRUE(told);
        EXPECT_NE(told->find("did not see this run start"), std::string::npos) << *told;
        EXPECT_FALSE(client.take_new_problem()) << "told twice";
        client.run_started();
        client.run_finished(runs[3].replay, runs[3].distance, runs[3].stars, false);
        ASSERT_TRUE(wait_until([&] { return client.waiting() == 0; }, 60)) << client.last_problem();
    }

    // The client keeps its token in the outbox file. Reading it there lets the test ask as that
    // same player, and finding all four runs under it shows that the reopened game did not sign in
    // as someone new.
    std::string token = eng::Outbox(settings.outbox).setting("token").value_or("");
    Reply mine = server->get("/v1/players/me/runs", token);
    ASSERT_EQ(mine.status, 200) << mine.body.dump();
    ASSERT_EQ(mine.body["runs"].size(), 4u) << mine.body.dump();
    // Collects one `x` for each run under its status, so `xx` stands for two runs.
    std::map<std::string, std::string> status;
    for (const auto& r : mine.body["runs"]) {
        EXPECT_EQ(r["times"], 1) << "sent twice: " << r.dump();
        status[r["status"]] += "x";
    }
    // The runs played while the server was down reached it, but it never saw them start.
    EXPECT_EQ(status["ranked"], "xx");
    EXPECT_EQ(status["refused"], "xx");
    EXPECT_EQ(server->get("/v1/boards/2").body["rows"][0]["score"],
              runs[0].distance + runs[3].distance);
}

// A browser page reads the answers only from an allowed origin: the default is the local web
// server's, a flag replaces it; a preflight names what may be sent, and every answer (refusals
// too) says a cross-origin isolated page may read it.
TEST_P(BoardServerTest, LetsOnlyAllowedPagesReadTheAnswers) {
    BoardServer& plain = start();
    BoardServer& flagged = start(
        {"--allow-origin", "http://127.0.0.1:8123", "--allow-origin", "https://play.example"});
    // An origin includes its port, so 8019 is refused where 8018 is allowed. The `flagged` server
    // turns away 8018 because its flags replace the default and don't add to it. The path `nope`
    // checks that an error answer carries the headers as well.
    struct Case {
        const BoardServer* server;
        const char* method;
        const char* path;
        const char* origin;
        bool allowed;
    } cases[] = {
        {&plain, "GET", "/v1/health", "http://127.0.0.1:8018", true},
        {&plain, "GET", "/v1/health", "http://127.0.0.1:8019", false},
        {&plain, "GET", "/v1/health", "http://evil.example", false},
        {&plain, "OPTIONS", "/v1/runs", "http://127.0.0.1:8018", true},
        {&plain, "GET", "/v1/boards/nope", "http://127.0.0.1:8018", true},
        {&flagged, "GET", "/v1/health", "https://play.example", true},
        {&flagged, "OPTIONS", "/v1/players", "http://127.0.0.1:8123", true},
        {&flagged, "GET", "/v1/health", "http://127.0.0.1:8018", false},
        {&flagged, "OPTIONS", "/v1/runs", "http://127.0.0.1:8018", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path + " from " + c.origin);
        httplib::Client client("127.0.0.1", c.server->port());
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(10, 0);
        httplib::Headers headers = {{"Origin", c.origin}};
        if (std::string(c.method) == "OPTIONS")
            headers.insert({"Access-Control-Request-Method", "POST"});
        httplib::Result r = std::string(c.method) == "OPTIONS" ? client.Options(c.path, headers)
                                                               : client.Get(c.path, headers);
        ASSERT_TRUE(r) << "no answer";
        EXPECT_EQ(r->get_header_value("Cross-Origin-Resource-Policy"), "cross-origin");
        // The answer repeats the caller's own origin. For an origin that isn't allowed the header
        // is missing, which this library reads as an empty string.
        EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "");
        bool preflight = std::string(c.method) == "OPTIONS";
        if (preflight) {
            // A preflight is answered 204 even for an origin that isn't allowed; the browser
            // learns of the refusal from the missing headers.
            EXPECT_EQ(r->status, 204);
        }
        std::string methods = r->get_header_value("Access-Control-Allow-Methods");
        std::string headers_allowed = r->get_header_value("Access-Control-Allow-Headers");
        // Comparing two truth values checks both directions: an allowed preflight must name POST,
        // and any other answer must not.
        EXPECT_EQ(methods.find("POST") != std::string::npos, preflight && c.allowed) << methods;
        EXPECT_EQ(headers_allowed.find("Authorization") != std::string::npos,
                  preflight && c.allowed)
            << headers_allowed;
    }
}

// `sqlite` has to match the word tested in `SetUp`, as any other value takes the PostgreSQL
// branch. The value also becomes the end of the test's name, where GoogleTest accepts only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, BoardServerTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace board_test

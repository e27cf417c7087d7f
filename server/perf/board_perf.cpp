// The board server's rows of bench/run.sh, each printed as "WORD GAME FLOOR [more]" with its floor
// measured in the same run:
//   verify  verified runs a second on one verifier, and the same replays played back by
//           `driftwell --replay` one after another with no server
//   rank    p99 of a player's rank (ms) among 1,000,000 ranked runs in PostgreSQL, and p99 of the
//           plain indexed count in psql
//   load    p99 latency (ms) of 1,000 submissions from 50 clients at once, the median of one
//           client alone, then answered and lost counts
#include "server/tests/board_fixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <random>
#include <regex>
#include <thread>

using namespace board_test;
using Clock = std::chrono::steady_clock;

namespace {

double seconds_since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Sorts its own copy and takes the element at q times the size, rounded down: for 200 values and q
// 0.99 that is index 198, the second largest. The clamp keeps q = 1 inside the vector.
double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// Both rates are runs a second over the same replays, sent strictly one after another, so their
// difference is what the server adds to a playback.
int verify() {
    const int n = 40;
    std::vector<RecordedRun> runs = record_runs(5000, n, 600);
    TempFolder folder;
    // The floor: the game alone, one replay after another.
    auto t = Clock::now();
    for (const RecordedRun& r : runs) {
        std::filesystem::path file = folder.path() / "r.txt";
        FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(r.replay.data(), 1, r.replay.size(), f);
        std::fclose(f);
        // A fresh data directory for each playback, so that nothing one run leaves there reaches
        // the next. Making it counts in the floor's time, as does writing the replay file.
        TempFolder data;
        run_program({DRIFTWELL_BINARY, "--headless", "--data-dir", data.path().string(), "--replay",
                     file.string()},
                    60);
    }
    double floor = n / seconds_since(t);
    // One verifier matches the one-at-a-time floor. The high rate and slack keep the limits from
    // refusing a single player who sends 40 runs back to back.
    BoardServer server("sqlite:" + (folder.path() / "b.db").string(),
                       {"--verifiers", "1", "--rate", "100000", "--time-slack", "100000"},
                       folder.path() / "server");
    if (!server.start()) return std::cerr << server.error() << "\n", 1;
    std::string token = server.sign_in("Bench");
    t = Clock::now();
    // Counts the 200 answers; a single run answered otherwise makes the whole benchmark fail,
    // since its time would not be that of a ranked run.
    int ranked = 0;
    for (const RecordedRun& r : runs)
        ranked += server.submit(token, r.replay, r.distance, r.stars).status == 200;
    double game = n / seconds_since(t);
    std::printf("verify %.2f %.2f %d\n", game, floor, ranked);
    return ranked == n ? 0 : 1;
}

int rank() {
    PostgresCluster pg;
    if (!pg.running()) return std::cerr << pg.error() << "\n", 1;
    TempFolder folder;
    BoardServer server(pg.address(), {}, folder.path() / "server");
    if (!server.start()) return std::cerr << server.error() << "\n", 1;
    std::string token = server.sign_in("Bench");
    // Cuts the port out of the address: from text ending in ":5433/postgres", the first step
    // leaves "5433/postgres" and the second "5433".
    std::string port = pg.address().substr(pg.address().rfind(':') + 1);
    port = port.substr(0, port.find('/'));
    auto psql = [&](const std::string& input, const std::filesystem::path& out) {
        std::filesystem::path in = folder.path() / "in.sql";
        FILE* f = std::fopen(in.c_str(), "wb");
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
        std::filesystem::remove(out);
        return run_program({"/usr/lib/postgresql/15/bin/psql", "-h", "127.0.0.1", "-p", port, "-U",
                            "board", "-d", "postgres", "-q", "-f", in.string()},
                           600, out);
    };
    // A million players, each with one ranked best, the bench's player among them.
    psql("INSERT INTO players (name, token_hash, created_ms) SELECT 'p' || g, 'h' || g, 0 FROM "
         "generate_series(1, 1000000) g;"
         "INSERT INTO scores (board, player, score, at_ms) SELECT '0', id, (id * 7919) % 100000, "
         "id FROM players WHERE name <> 'Bench';"
         "INSERT INTO scores (board, player, score, at_ms) SELECT '0', id, 50000, 0 FROM players "
         "WHERE name = 'Bench'; ANALYZE;",
         folder.path() / "fill.txt");
    std::vector<double> game;
    for (int i = 0; i < 200; ++i) {
        auto t = Clock::now();
        Reply r = server.get("/v1/boards/0/around?n=10", token);
        game.push_back(seconds_since(t) * 1000);
        // An error answer may come back quickly, so one without a rank ends the benchmark instead
        // of improving its figures.
        if (r.status != 200 || !r.body["rank"].is_number_integer()) return 1;
    }
    // With timing on, psql prints a "Time: ... ms" line after each statement. The count below asks
    // for the players ahead of Bench, by its own score and time, so it does the least work a rank
    // needs.
    std::string queries = "\\timing on\n";
    for (int i = 0; i < 200; ++i)
        queries += "SELECT COUNT(*) FROM scores WHERE board = '0' AND (score > 50000 OR (score = "
                   "50000 AND at_ms < 0));\n";
    psql(queries, folder.path() / "timing.txt");
    std::vector<double> floor;
    std::string text = read_file(folder.path() / "timing.txt");
    std::regex timing("Time: ([0-9.]+) ms");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), timing);
         it != std::sregex_iterator(); ++it)
        floor.push_back(std::stod((*it)[1]));
    std::printf("rank %.2f %.2f\n", quantile(game, 0.99), quantile(floor, 0.99));
    // Fewer than 200 timings means that some statements did not run or were not timed, so the
    // floor cannot be trusted.
    return floor.size() == 200 ? 0 : 1;
}

int load() {
    const int clients = 50, total = 1000;
    std::vector<RecordedRun> runs = record_runs(20000, total, 300);
    TempFolder folder;
    BoardServer server("sqlite:" + (folder.path() / "b.db").string(),
                       {"--rate", "100000", "--time-slack", "100000"}, folder.path() / "server");
    if (!server.start()) return std::cerr << server.error() << "\n", 1;
    std::vector<std::string> tokens;
    for (int c = 0; c < clients; ++c)
        tokens.push_back(server.sign_in("Client " + std::to_string(c)));
    // One client alone, for the floor.
    std::vector<double> alone;
    // The lone client is measured on the same server before the crowd starts, with recordings of
    // its own, so no other request competes with it.
    std::vector<RecordedRun> warm = record_runs(30000, 20, 300);
    for (const RecordedRun& r : warm) {
        auto t = Clock::now();
        server.submit(tokens[0], r.replay, r.distance, r.stars);
        alone.push_back(seconds_since(t) * 1000);
    }
    std::mutex mutex;
    std::vector<double> latency;
    std::vector<std::string> acknowledged;
    // next hands each run to exactly one thread: next++ is atomic, so no index is taken twice, and
    // a thread stops at its first index past the end.
    std::atomic<int> next{0}, answered{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            for (int i = next++; i < total; i = next++) {
                const RecordedRun& r = runs[static_cast<size_t>(i)];
                auto t = Clock::now();
                Reply reply =
                    server.submit(tokens[static_cast<size_t>(c)], r.replay, r.distance, r.stars);
                // The time is read before the lock is taken, so waiting for other threads to store
                // their results does not count as latency.
                double ms = seconds_since(t) * 1000;
                std::lock_guard lock(mutex);
                latency.push_back(ms);
                // Status 0 stands for no answer at all; a refusal still counts as answered.
                if (reply.status != 0) ++answered;
                if (reply.status == 200) acknowledged.push_back(reply.body["digest"]);
            }
        });
    // After the joins no thread writes any more, so the results are read below without the mutex.
    for (auto& t : threads)
        t.join();
    // A run is lost when the server answered 200 for it but does not report it as ranked
    // afterwards; a reply without a status counts as lost too.
    int lost = 0;
    for (const std::string& digest : acknowledged)
        lost += server.get("/v1/runs/" + digest).body.value("status", "") != "ranked";
    std::printf("load %.1f %.1f %d %d\n", quantile(latency, 0.99), quantile(alone, 0.5),
                answered.load(), lost);
    // Latency is only printed; the exit code depends on every submission being answered and none
    // lost.
    return answered == total && lost == 0 ? 0 : 1;
}

} // namespace

// Exits with 0 when the benchmark's own checks pass, 1 when they fail or something throws, and 2
// for an unknown word.
int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "";
    try {
        if (what == "verify") return verify();
        if (what == "rank") return rank();
        if (what == "load") return load();
    } catch (const std::exception& e) {
        std::cerr << "board_perf: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: board_perf verify|rank|load\n";
    return 2;
}

// A writer killed at random moments, launch after launch on the same data folder: after each
// kill the store opens whole and holds everything the writer had been told was safe.
#include "platform/engine/platform_record.h"
#include "platform/store/achievements.h"
#include "platform/store/local_leaderboards.h"
#include "tests/store/open_store.h"
#include "tests/support/temp_dir.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <random>
#include <set>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The few titles a run's end moves, with goals no test reaches.
std::vector<eng::AchievementDefinition> definitions() {
    return {{1, "Runs", 1'000'000, 0}, {2, "Stars", 1'000'000, 0}};
}

// What run `r` leaves in the store, as a run's end writes it: the records, the lifetime
// distance tick by tick, a setting, three leaderboard submissions and the progress file.
struct RunValues {
    static int high_score(int r) { return r; }
    static int high_vert_score(int r) { return 10 * r; }
    static constexpr int ticks_per_run = 20;
    static int stars(int r) { return 3 * r; }
};

void say(int fd, const std::string& line) {
    std::string text = line + "\n";
    [[maybe_unused]] ssize_t n = ::write(fd, text.data(), text.size());
}

// The child: one launch of the game's store, playing runs until it is killed. After each run
// it waits for the store's acknowledgement and reports the run's number on `fd`.
[[noreturn]] void play_runs(const std::filesystem::path& data, int fd) {
    eng::Log log;
    log.set_echo(false);
    eng::PlatformRecord record;
    eng::Database db(data / "driftwell.db", log);
    eng::PrefsStore prefs(db, log);
    eng::LocalLeaderboards boards(db);
    eng::Achievements achievements(definitions(), data, log, record);
    // Two keys as the game writes them, through fixed slots, the others by name.
    const eng::PrefsStore::FixedKey life{"LifeVertScore", 4}, high{"HighScore", 2};
    for (int r = prefs.get_int("HighScore") + 1;; ++r) {
        for (int tick = 0; tick < RunValues::ticks_per_run; ++tick)
            prefs.set_int(life, prefs.get_int(life) + 1);
        prefs.set_int(high, RunValues::high_score(r));
        prefs.set_int("HighVertScore", RunValues::high_vert_score(r));
        prefs.set_int("Sound", r % 2);
        // Progress follows the run's number even after a launch that lost its last save.
        achievements.increment("Runs", r - *achievements.progress("Runs"));
        achievements.increment("Stars", RunValues::stars(r) - *achievements.progress("Stars"));
        achievements.save();
        boards.submit(0, RunValues::high_vert_score(r), "me");
        boards.submit(1, RunValues::high_score(r), "me");
        boards.submit(2, prefs.get_int("LifeVertScore"), "me");
        if (achievements.flush() && db.flush() && db.persistent()) say(fd, std::to_string(r));
    }
}

// Adds the runs the child reported before it died.
void read_acknowledged(int fd, std::set<int>& runs) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        runs.insert(std::stoi(text.substr(start, end - start)));
}

// As the next launch finds it: opening may replay what a killed writer left in its journal.
std::string integrity(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "no answer";
    if (sqlite3_open_v2(eng::utf8_of(file).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "null";
                return 0;
            },
            &verdict, nullptr) != SQLITE_OK)
        verdict = sqlite3_errmsg(db);
    sqlite3_close(db);
    return verdict;
}

int count(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    int n = -1;
    sqlite3_open_v2(eng::utf8_of(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::atoi(values[0]);
            return 0;
        },
        &n, nullptr);
    sqlite3_close(db);
    return n;
}

bool anything_damaged(const std::filesystem::path& data) {
    for (auto& e : std::filesystem::recursive_directory_iterator(data))
        if (e.path().filename().string().find(".damaged") != std::string::npos) return true;
    return false;
}

std::filesystem::path progress_file(const std::filesystem::path& data) {
    return eng::path_from_utf8(eng::utf8_of(data) +
                               "/SaveData/Achievements//achievement-save.json");
}

// The progress file, whole and of the format, with the progress of "Runs".
std::optional<int> runs_in_progress_file(const std::filesystem::path& data) {
    std::string text = test::read_file(progress_file(data));
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("achievementProgressList")) return std::nullopt;
    std::optional<int> runs;
    for (auto& entry : doc["achievementProgressList"]) {
        if (!entry.is_object() || !entry["id"].is_number_integer() ||
            !entry["value"].is_number_integer())
            return std::nullopt;
        if (entry["id"] == 1) runs = entry["value"].get<int>();
    }
    return runs;
}

// Everything the acknowledged runs left is there, and nothing is damaged. A run killed before
// its acknowledgement may or may not have left its values.
void expect_holds(const std::filesystem::path& data, const std::set<int>& runs) {
    const int acked = runs.empty() ? 0 : *runs.rbegin();
    const std::filesystem::path file = data / "driftwell.db";
    // A first launch killed before it made the file leaves none.
    if (std::filesystem::exists(file) || acked > 0) {
        EXPECT_EQ(integrity(file), "ok");
    }
    {
        test::OpenStore store(file);
        EXPECT_FALSE(store.db.moved_aside());
        EXPECT_TRUE(store.db.persistent());
        // Values only grow from run to run, so a later, unacknowledged run may show through.
        EXPECT_GE(store.prefs.get_int("HighScore"), RunValues::high_score(acked));
        EXPECT_GE(store.prefs.get_int("HighVertScore"), RunValues::high_vert_score(acked));
        EXPECT_GE(store.prefs.get_int("LifeVertScore"), acked * RunValues::ticks_per_run);
        eng::PlatformRecord record;
        eng::Achievements achievements(definitions(), data, store.log, record);
        EXPECT_GE(achievements.progress("Runs").value_or(-1), acked);
        EXPECT_GE(achievements.progress("Stars").value_or(-1), RunValues::stars(acked));
    }
    // A board keeps its best rows only: an acknowledged score is there, or enough better ones.
    for (int r : runs) {
        const std::string score = std::to_string(RunValues::high_score(r));
        const std::string board = "SELECT count(*) FROM scores WHERE board = 1 AND score ";
        EXPECT_TRUE(count(file, board + "= " + score) == 1 ||
                    count(file, board + "> " + score) >= eng::LocalLeaderboards::kept)
            << "run " << r;
    }
    // A save is never seen half done, acknowledged or not.
    if (acked > 0 || std::filesystem::exists(progress_file(data))) {
        std::optional<int> runs = runs_in_progress_file(data);
        ASSERT_TRUE(runs) << "the progress file is not whole";
        EXPECT_GE(*runs, acked);
    }
    EXPECT_FALSE(anything_damaged(data));
}

int kills_wanted() {
    const char* env = std::getenv("DRIFTWELL_KILLS");
    return env ? std::atoi(env) : 30;
}

TEST(StoreKilledMidWrite, KeepsEveryAcknowledgedValueAndIsNeverJudgedDamaged) {
    test::TempDir tmp("kills");
    const std::filesystem::path data = tmp.awkward();
    std::filesystem::create_directories(data);
    const unsigned seed =
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937 random(seed);
    // Up to a few runs' worth of time: kills land while opening, mid-run, mid-save and in a flush.
    std::uniform_int_distribution<int> delay_us(0, 80'000);
    std::set<int> acked;
    for (int kill = 0; kill < kills_wanted() && !HasFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed) + ", " +
                     std::to_string(acked.size()) + " runs acknowledged");
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            try {
                play_runs(data, pipe_fds[1]);
            } catch (...) {
                ::_exit(3); // never back into the test runner
            }
        }
        ::close(pipe_fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself";
        read_acknowledged(pipe_fds[0], acked);
        ::close(pipe_fds[0]);
        expect_holds(data, acked);
    }
    // The kills are only a test if some of them came after acknowledged runs.
    EXPECT_FALSE(acked.empty());
    std::printf("%d kills, %zu runs acknowledged\n", kills_wanted(), acked.size());
}

} // namespace

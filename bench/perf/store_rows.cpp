// The preference store against a plain hash map, and frames that save achievements and scores.
#include "bench/perf/perf_game.h"
#include "bench/perf/rows.h"
#include "bench/perf/samples.h"
#include "platform/automation/platform_record.h"
#include "platform/store/achievement_definitions.h"
#include "platform/store/achievements.h"
#include "platform/store/database.h"
#include "platform/store/local_leaderboards.h"
#include "platform/store/prefs_store.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace perf {

namespace {

// The preference keys of a played game, each set once.
const char* const keys[] = {"Sound",       "Vibration",  "Orientation",  "CasualMode",
                            "HighScore",   "MostStars",  "LifeDistance", "CasualHighScore",
                            "CasualStars", "CasualLife", "Hat",          "Goggles",
                            "Head",        "Scarf",      "ConsentGiven", "RunsPlayed"};

// A fresh data directory for one row, removed afterwards.
struct DataDir {
    std::filesystem::path path;
    DataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "driftwell-perf-XXXXXX");
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A preference store on a fresh database, quiet.
struct PrefsRig {
    DataDir dir;
    eng::Log log;
    eng::Database db{dir.path / "driftwell.db", quiet(log)};
    eng::PrefsStore prefs{db, log};
    static eng::Log& quiet(eng::Log& log) {
        log.set_echo(false);
        return log;
    }
};

std::atomic<long> sink; // keeps the reads from being optimised away

constexpr int batches = 2000, reads_per_batch = 500;

} // namespace

int pref_read_row() {
    PrefsRig rig;
    eng::PrefsStore& prefs = rig.prefs;
    std::unordered_map<std::string, int> plain;
    for (int i = 0; const char* k : keys) {
        prefs.set_int(k, i);
        plain[k] = i++;
    }
    const std::string key = "HighScore";
    Samples store, floor;
    for (int b = 0; b < batches; ++b) {
        long sum = 0;
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < reads_per_batch; ++i)
            sum += prefs.get_int(key);
        store.add(micros_since(t0) * 1000 / reads_per_batch);
        Clock::time_point t1 = Clock::now();
        for (int i = 0; i < reads_per_batch; ++i)
            sum += plain.find(key)->second;
        floor.add(micros_since(t1) * 1000 / reads_per_batch);
        sink += sum;
    }
    print_row("pref-read", store, floor, "ns");
    return 0;
}

int pref_write_row() {
    PrefsRig rig;
    eng::PrefsStore& prefs = rig.prefs;
    std::unordered_map<std::string, int> plain;
    Samples store, floor;
    // Paced like a game: one write a millisecond, each a new value, the writer committing behind.
    // The thread stays busy between writes, as a game's main thread is; sleeping would let the
    // core nap and make both sides pay for waking it.
    for (int i = 0; i < 3000; ++i) {
        const char* key = keys[i % std::size(keys)];
        Clock::time_point t0 = Clock::now();
        prefs.set_int(key, i);
        store.add(micros_since(t0) * 1000);
        Clock::time_point t1 = Clock::now();
        plain[key] = i;
        floor.add(micros_since(t1) * 1000);
        while (Clock::now() < t0 + std::chrono::milliseconds(1)) {
        }
    }
    print_row("pref-write", store, floor, "ns");
    return 0;
}

// The run scene with the store behind it; every second of play a run ends, and the game saves
// its achievements and submits its three scores, as a crash does. Prints every frame's time (the
// worst is the row's figure); bench/run.sh runs it on a plain disk and on a slowed one.
int save_frames_row() {
    DataDir dir;
    PerfGame game(1);
    eng::PlatformRecord record;
    eng::Database db(dir.path / "driftwell.db", game.log);
    eng::PrefsStore prefs(db, game.log);
    eng::Achievements achievements(
        eng::load_achievement_definitions(eng::data_root() / "assets" / "achievements.json"),
        dir.path, game.log, record);
    eng::LocalLeaderboards boards(db);
    game.warm_up(120);
    Samples frames;
    for (int i = 0; i < 1200; ++i) {
        bool crash = i % 60 == 0;
        game.play();
        Clock::time_point t0 = Clock::now();
        game.step();
        if (crash) {
            achievements.increment("Newbie", 1);
            achievements.save();
            for (int board = 0; board < 3; ++board)
                boards.submit(board, i, "Player");
            prefs.set_int("HighScore", i);
        }
        frames.add(micros_since(t0));
    }
    print_row("save-frames", frames, frames, "us");
    return 0;
}

} // namespace perf

// The preference store against a plain hash map, and frames that save achievements and scores.
#include "bench/perf/perf_game.h"
#include "bench/perf/plain_slot_write.h"
#include "bench/perf/rows.h"
#include "bench/perf/samples.h"
#include "platform/engine/platform_record.h"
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
#include <vector>

namespace perf {

namespace {

// The preference keys of a played game, each set once.
const char* const keys[] = {"Sound",       "Vibration",  "Orientation",  "CasualMode",
                            "HighScore",   "MostStars",  "LifeDistance", "CasualHighScore",
                            "CasualStars", "CasualLife", "Hat",          "Goggles",
                            "Head",        "Scarf",      "ConsentGiven", "RunsPlayed"};

// A fresh data directory for one row, in `parent` (the temporary folder when null), removed
// afterwards.
struct DataDir {
    std::filesystem::path path;
    explicit DataDir(const char* parent = nullptr) {
        std::filesystem::path folder =
            parent ? std::filesystem::path(parent) : std::filesystem::temp_directory_path();
        std::string pattern = folder / "driftwell-perf-XXXXXX";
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

// The keys as the game names them, each in its fixed slot.
std::vector<eng::PrefsStore::FixedKey> fixed_keys() {
    std::vector<eng::PrefsStore::FixedKey> out;
    for (const char* k : keys)
        out.push_back({k, out.size()});
    return out;
}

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
    const eng::PrefsStore::FixedKey fixed = fixed_keys()[4];
    Samples store, floor;
    for (int b = 0; b < batches; ++b) {
        long sum = 0;
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < reads_per_batch; ++i)
            sum += prefs.get_int(fixed);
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

namespace {

// The store's write of a key in its fixed slot, as the game writes, against the floor's store
// of the same value into a plain array's slot, timed one call each; the order alternates from
// call to call, so that neither side always runs on what the other has just brought into the
// caches.
struct WriteRig {
    PrefsRig rig;
    PlainSlots plain{};
    std::vector<eng::PrefsStore::FixedKey> names = fixed_keys();
    Samples store, floor;
    bool store_first = false;

    WriteRig() {
        for (const eng::PrefsStore::FixedKey& k : names) // each key's one allocation, untimed
            rig.prefs.set_int(k, -1);
    }
    void write(const eng::PrefsStore::FixedKey& key, int value, bool timed) {
        store_first = !store_first;
        if (store_first) {
            time(store, timed, [&] { rig.prefs.set_int(key, value); });
            time(floor, timed, [&] { plain_slot_write(plain, key.slot, value); });
        } else {
            time(floor, timed, [&] { plain_slot_write(plain, key.slot, value); });
            time(store, timed, [&] { rig.prefs.set_int(key, value); });
        }
    }
    template <class Fn> static void time(Samples& into, bool timed, Fn fn) {
        Clock::time_point t = Clock::now();
        fn();
        if (timed) into.add(micros_since(t) * 1000);
    }
};

} // namespace

int pref_write_row() {
    WriteRig w;
    for (int i = 0; i < 3000; ++i) {
        Clock::time_point start = Clock::now();
        w.write(w.names[i % w.names.size()], i, true);
        busy_until(start + std::chrono::milliseconds(1));
    }
    print_row("pref-write", w.store, w.floor, "ns");
    return 0;
}

// The same writes, every key once a millisecond, the first of each millisecond untimed: it pays
// for what the wait left cold (the caches and branch history an interrupt on this core took),
// and the others show the write's own cost.
int pref_write_burst_row() {
    WriteRig w;
    for (int i = 0; i < 1000; ++i) {
        Clock::time_point start = Clock::now();
        for (size_t k = 0; k < w.names.size(); ++k)
            w.write(w.names[k], i, k > 0);
        busy_until(start + std::chrono::milliseconds(1));
    }
    print_row("pref-write-burst", w.store, w.floor, "ns");
    return 0;
}

// The run scene with the store behind it: the game, its data directory, the stores that save.
struct SavingGame {
    DataDir dir;
    PerfGame game{1};
    eng::PlatformRecord record;
    eng::Database db{dir.path / "driftwell.db", game.log};
    eng::PrefsStore prefs{db, game.log};
    eng::Achievements achievements{
        eng::load_achievement_definitions(eng::data_root() / "assets" / "achievements.json"),
        dir.path, game.log, record};
    eng::LocalLeaderboards boards{db};
    Samples frames;

    // The first save's one-time costs (its code paged in, the folders made) are paid before
    // anything is timed, by whichever game would otherwise meet them first.
    explicit SavingGame(const char* parent) : dir(parent) {
        game.warm_up(120);
        save(-1);
    }
    // One frame; at a crash the game saves.
    void frame(int i, bool crash) {
        game.play();
        Clock::time_point t0 = Clock::now();
        game.step();
        if (crash) save(i);
        frames.add(micros_since(t0));
    }
    // What the game saves when a run ends: its achievements, its three scores, its record.
    void save(int score) {
        achievements.increment("Newbie", 1);
        achievements.save();
        for (int board = 0; board < 3; ++board)
            boards.submit(board, score, "Player");
        prefs.set_int("HighScore", score);
    }
};

// Two of the same game, side by side in one process under the same load, their frames taking
// turns every millisecond: one keeps its data in the folder DRIFTWELL_FSYNC_SLOW_UNDER names,
// which the slow-fsync shim slows, the other in a plain one. Every 60 frames a run ends, as a
// crash does, so that on the slowed disk the writers are still busy with earlier saves while
// the later ones are handed over. The worst frame of each is the row's figure.
int save_frames_row() {
    SavingGame slow(std::getenv("DRIFTWELL_FSYNC_SLOW_UNDER")), plain(nullptr);
    for (int i = 0; i < 1200; ++i) {
        // Each goes first every other frame: neither always follows the other's wait.
        SavingGame* first = i % 2 ? &slow : &plain;
        SavingGame* second = i % 2 ? &plain : &slow;
        for (SavingGame* g : {first, second}) {
            Clock::time_point start = Clock::now();
            g->frame(i, i % 60 == 0);
            busy_until(start + std::chrono::milliseconds(1));
        }
    }
    print_row("save-frames", slow.frames, plain.frames, "us");
    print_row("save-frames-plain", plain.frames, plain.frames, "us");
    return 0;
}

} // namespace perf

// Every damaged copy of the store and of the progress file that a sweep makes: the launch goes
// on every time, a damaged file is kept whole beside a fresh start with defaults, and the
// other file is left as it was.
#include "platform/engine/assets.h"
#include "platform/engine/platform_record.h"
#include "platform/store/achievement_definitions.h"
#include "platform/store/achievements.h"
#include "platform/store/local_leaderboards.h"
#include "tests/store/open_store.h"
#include "tests/support/mutations.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Kept in byte order of the keys, since a test compares the whole list with what the store
// returns: "DWVibrationOn" comes before "DriftwellConsent" because capitals sort first.
const std::vector<std::pair<std::string, int>> stored_prefs = {
    {"CasualMode", 1},      {"DWVibrationOn", 1},      {"DriftwellConsent", 1}, {"HighScore", 41},
    {"HighVertScore", 977}, {"LifeVertScore", 123456}, {"PlayerHat", 3},        {"Sound", 0}};

// Loaded on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<eng::AchievementDefinition>& definitions() {
    static const std::vector<eng::AchievementDefinition> loaded =
        eng::load_achievement_definitions(eng::data_root() / "assets" / "achievements.json");
    return loaded;
}

// The result is UTF-8 text; callers with an awkward folder name turn it into a path with
// path_from_utf8.
std::string progress_path(const std::filesystem::path& data) {
    return eng::utf8_of(data) + "/SaveData/Achievements//achievement-save.json";
}

// What a few launches of play leave behind: the store's bytes and the progress file's.
struct Stored {
    std::string store;
    std::string progress;
    // In the order of the definitions, as Launch::progress() gives them, so the two lists compare
    // directly.
    std::vector<int> progress_values;
};

Stored make_stored() {
    test::TempDir tmp("sweep-source", test::fast_temp_base());
    Stored out;
    {
        test::OpenStore store(tmp / "driftwell.db");
        for (auto& [key, value] : stored_prefs)
            store.prefs.set_int(key, value);
        eng::LocalLeaderboards boards(store.db);
        // Five scores on each of six boards: board 0 gets 1000, 994, 988, 982 and 976.
        for (int i = 0; i < 30; ++i)
            boards.submit(i % 6, 1000 - i, "me");
        eng::PlatformRecord record;
        eng::Achievements achievements(definitions(), tmp.path(), store.log, record);
        int step = 0;
        for (auto& d : definitions()) {
            // The remainder keeps each step below the goal: the third definition with a goal of 10
            // moves by 3, with a goal of 3 by 0. The lower bound of 1 avoids a remainder by zero.
            achievements.increment(d.title, ++step % std::max(1, d.goal));
            // Read back rather than worked out, so the expected value is what the achievements
            // themselves report.
            out.progress_values.push_back(*achievements.progress(d.title));
        }
        achievements.save();
        EXPECT_TRUE(achievements.flush());
    }
    // Both files are read only after the block has closed the store and the achievements, so the
    // bytes are those of a finished launch.
    out.store = test::read_file(tmp / "driftwell.db");
    out.progress = test::read_file(progress_path(tmp.path()));
    return out;
}

// Everything in the data folder but the folder of the progress file, by name.
std::vector<std::string> names_in(const std::filesystem::path& data) {
    std::vector<std::string> names;
    // Looks one level deep and lists folders too; the iterator gives no fixed order, hence the
    // sort.
    for (auto& e : std::filesystem::directory_iterator(data))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One launch's opening of the stored state, as the program does it.
struct Launch {
    // The order of the members matters: achievements takes the store's log and the record, so both
    // must be built before it and destroyed after it.
    test::OpenStore store;
    eng::PlatformRecord record;
    eng::Achievements achievements;
    explicit Launch(const std::filesystem::path& data)
        : store(data / "driftwell.db"), achievements(definitions(), data, store.log, record) {}

    std::vector<int> progress() const {
        std::vector<int> values;
        for (auto& d : definitions())
            values.push_back(*achievements.progress(d.title));
        return values;
    }
};

std::vector<int> starting_progress() {
    std::vector<int> values;
    for (auto& d : definitions())
        values.push_back(d.start);
    return values;
}

// Collects what went wrong in a sweep; a sweep of thousands of cases reports its first few.
struct Faults {
    // Empty exactly when every check held; faults past the tenth are dropped, but the sweep still
    // runs to its end.
    std::vector<std::string> found;
    void check(bool holds, const test::Mutation& m, const std::string& what) {
        if (!holds && found.size() < 10) found.push_back(m.label + ": " + what);
    }
    std::string report() const {
        std::string text;
        for (auto& f : found)
            text += "\n  " + f;
        return text;
    }
};

// Gives each test its own intact pair of files, made once, from which every case is laid out anew
// with one of the two replaced by a damaged copy.
class CorruptionSweep : public ::testing::Test {
  protected:
    void fresh_folder(const std::string& store, const std::string& progress) {
        // Clears what the last case left, such as a file moved aside, which would otherwise show
        // up in the folder listings.
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        test::write_file(data_ / "driftwell.db", store);
        test::write_file(eng::path_from_utf8(progress_path(data_)), progress);
    }

    test::TempDir tmp_{"sweep", test::fast_temp_base()};
    // Built from tmp_, so it must stay declared after it.
    std::filesystem::path data_ = tmp_.awkward();
    Stored stored_ = make_stored();
};

TEST_F(CorruptionSweep, ADamagedStoreIsKeptWholeAndTheLaunchGoesOnWithDefaults) {
    Faults faults;
    size_t damaged = 0, tried = 0;
    test::for_each_mutation(stored_.store, test::sweep_bound(512), [&](const test::Mutation& m) {
        ++tried;
        fresh_folder(m.bytes, stored_.progress);
        // Outlives the launch, because the folder is checked after the launch has closed its
        // files. Empty means the store accepted the bytes as they were; its preferences are then
        // not compared.
        std::optional<std::filesystem::path> moved;
        {
            Launch launch(data_);
            moved = launch.store.db.moved_aside();
            faults.check(launch.store.db.persistent(), m, "the store runs in memory only");
            if (moved) {
                ++damaged;
                faults.check(test::read_file(*moved) == m.bytes, m, "not kept whole");
                faults.check(launch.store.prefs.all().empty(), m, "not started with defaults");
            }
            faults.check(launch.progress() == stored_.progress_values, m,
                         "the progress file was not read as stored");
            launch.store.prefs.set_int("Sound", 1); // the launch goes on writing
        }
        faults.check(test::read_file(eng::path_from_utf8(progress_path(data_))) == stored_.progress,
                     m, "the progress file was touched");
        // Must be in the sorted order of names_in: capital S comes before small d, and the name of
        // a moved file is expected to sort after "driftwell.db".
        std::vector<std::string> want = {"SaveData", "driftwell.db"};
        if (moved) want.push_back(moved->filename().string());
        faults.check(names_in(data_) == want, m, "other files were made or removed");
        // A second opening shows that the file now under the usual name, whether the old one or a
        // fresh one, is sound and kept the write.
        test::OpenStore next(data_ / "driftwell.db");
        faults.check(!next.db.moved_aside(), m, "the store left behind is damaged");
        // Only the launch's own write gives 1: the stored value was 0, and a missing key would
        // give the default 7.
        faults.check(next.prefs.get_int("Sound", 7) == 1, m, "the launch's write was lost");
    });
    EXPECT_TRUE(faults.found.empty()) << faults.report();
    // Most damage to the first page is seen; a sweep that judged nothing damaged tested nothing.
    EXPECT_GT(damaged, tried / 4);
    std::printf("%zu damaged copies of the store tried, %zu judged damaged\n", tried, damaged);
}

TEST_F(CorruptionSweep, ADamagedProgressFileIsKeptWholeAndProgressStartsFromTheDefinitions) {
    Faults faults;
    size_t damaged = 0, tried = 0;
    const std::filesystem::path file = eng::path_from_utf8(progress_path(data_));
    test::for_each_mutation(
        stored_.progress, test::sweep_bound(1024), [&](const test::Mutation& m) {
            ++tried;
            fresh_folder(stored_.store, m.bytes);
            Launch launch(data_);
            faults.check(!launch.store.db.moved_aside(), m, "the store was judged damaged");
            faults.check(launch.store.prefs.all() == stored_prefs, m, "the preferences changed");
            std::vector<std::string> in_folder = names_in(file.parent_path());
            // Whether the file still stands under its name tells if it was judged damaged. This
            // has to be looked at before the save below, which writes that name again.
            if (std::filesystem::exists(file)) {
                faults.check(test::read_file(file) == m.bytes, m,
                             "a file that was read was changed");
                faults.check(in_folder.size() == 1, m, "other files were made");
            } else {
                ++damaged;
                // rfind with position 0 matches only at the start of the name, so this is a prefix
                // test; the size check comes first so that an empty list is not indexed here.
                faults.check(in_folder.size() == 1 &&
                                 in_folder[0].rfind("achievement-save.json.damaged-", 0) == 0,
                             m, "not moved aside");
                faults.check(test::read_file(file.parent_path() / in_folder[0]) == m.bytes, m,
                             "not kept whole");
                faults.check(launch.progress() == starting_progress(), m,
                             "progress did not start from the definitions");
            }
            // Done last and in both cases: a launch must be able to save whether it read the file
            // or moved it aside.
            launch.achievements.save();
            faults.check(launch.achievements.flush(), m, "progress cannot be saved afterwards");
        });
    EXPECT_TRUE(faults.found.empty()) << faults.report();
    // Guards against a sweep that proves nothing: with 1000 copies tried, at least 251 must have
    // been judged damaged.
    EXPECT_GT(damaged, tried / 4);
    std::printf("%zu damaged copies of the progress file tried, %zu judged damaged\n", tried,
                damaged);
}

} // namespace

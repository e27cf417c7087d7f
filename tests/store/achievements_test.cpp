/*
 * Follows achievement progress from increments in memory to the JSON file and back at the next
 * start. Constructing the achievements reads the file, increments change memory and may call the
 * toast function, save() hands the progress to a writer off the calling thread, and flush() waits
 * and tells whether the writing succeeded. The tests therefore flush before they look at the file.
 * The remaining cases cover odd entries, which are skipped singly, and unreadable files, which are
 * moved aside whole so that play starts from the definitions.
 */
#include "platform/engine/platform_record.h"
#include "platform/store/achievements.h"
#include "platform/store/utf8_path.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

// The achievements refer to the log, the record and the toast list, so a test must not let them
// outlive the fixture.
struct AchievementsTest : ::testing::Test {
    test::TempDir tmp;
    eng::Log log;
    eng::PlatformRecord record;
    std::vector<std::string> toasts;
    // The ids leave a gap and the second entry starts at 1, so mixing up id with position, or
    // start with zero, shows in the results.
    std::vector<eng::AchievementDefinition> definitions{
        {1, "First", 3, 0}, {2, "Second", 5, 1}, {7, "Last", 2, 0}};

    AchievementsTest() { log.set_echo(false); }
    // Each call reads the file anew, so calling it a second time plays the part of the next
    // launch. Toasts from all of the calls gather in the same list.
    std::unique_ptr<eng::Achievements> make() {
        return std::make_unique<eng::Achievements>(
            definitions, tmp.awkward(), log, record,
            [this](const std::string& title) { toasts.push_back(title); });
    }
    // Joined as text, not with the path operator, because the doubled separator is part of what is
    // compared.
    std::string expected_path() const {
        return eng::utf8_of(tmp.awkward()) + "/SaveData/Achievements//achievement-save.json";
    }
    std::filesystem::path file() const { return eng::path_from_utf8(expected_path()); }
    // The file system takes repeated separators as one, so this is still the Achievements folder.
    std::filesystem::path folder() const { return file().parent_path(); }
    // Directory order is unspecified, hence the sort. The iterator throws when the folder does not
    // exist, so a file must have been written first.
    std::vector<std::string> folder_listing() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(folder()))
            names.push_back(eng::utf8_of(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(AchievementsTest, TheFilePathIsThePlainConcatenationWithItsDoubledSeparator) {
    auto achievements = make();
    EXPECT_EQ(achievements->file_path(), expected_path());
    EXPECT_NE(achievements->file_path().find("Achievements//achievement-save.json"),
              std::string::npos);
}

TEST_F(AchievementsTest, SaveWritesEveryAchievementInDefinitionOrderPrettyPrinted) {
    auto achievements = make();
    // "Second" is left untouched and must still be written, with its starting value of 1.
    achievements->increment("First", 2);
    achievements->increment("Last", 2);
    achievements->save();
    ASSERT_TRUE(achievements->flush());
    EXPECT_EQ(test::read_file(file()), R"({
    "achievementProgressList": [
        {
            "id": 1,
            "value": 2
        },
        {
            "id": 2,
            "value": 1
        },
        {
            "id": 7,
            "value": 2
        }
    ]
}
)");
    // A single name in the folder also shows that the writing leaves no temporary file behind.
    EXPECT_EQ(folder_listing(), std::vector<std::string>{"achievement-save.json"});
    // The record holds the path from SaveData on, without the temporary folder, so it reads the
    // same on any machine.
    EXPECT_EQ(record.entries("achievementSaves").back(),
              eng::Json({{"file", "SaveData/Achievements//achievement-save.json"}}));

    // The folder is made again for every save.
    std::filesystem::remove_all(tmp.awkward() / "SaveData");
    achievements->save();
    EXPECT_TRUE(achievements->flush());
    EXPECT_TRUE(std::filesystem::exists(file()));
}

// The file is written without the JSON library; whatever the numbers, it is the text that
// library prints, which is also what earlier versions wrote.
struct PrintedCase {
    const char* name;
    std::vector<eng::AchievementDefinition> definitions;
    const char* stored;      // the file found at start, or null
    std::vector<int> values; // what the file then holds, in definition order
};

// The parameter comes from WithParamInterface because the fixture is already a Test; TestWithParam
// would bring in that base a second time.
class PrintedProgress : public AchievementsTest,
                        public ::testing::WithParamInterface<PrintedCase> {};

TEST_P(PrintedProgress, IsWhatTheJsonLibraryPrints) {
    // Both the definitions and the stored file must be in place before make(), which takes the one
    // and reads the other.
    definitions = GetParam().definitions;
    if (GetParam().stored) test::write_file(file(), GetParam().stored);
    auto achievements = make();
    achievements->save();
    ASSERT_TRUE(achievements->flush());
    // The ordered variant keeps keys as inserted, so the expected text has the id before the
    // value.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < definitions.size(); ++i)
        list.push_back({{"id", definitions[i].id}, {"value", GetParam().values.at(i)}});
    nlohmann::ordered_json expected = {{"achievementProgressList", list}};
    EXPECT_EQ(test::read_file(file()), expected.dump(4) + "\n");
}

// The extreme case puts both ends of the 32-bit range into ids and values, which must pass through
// loading and saving unchanged. The lowest int is spelled as -2147483647 - 1 because 2147483648
// does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintedProgress,
    ::testing::Values(PrintedCase{"NoAchievements", {}, nullptr, {}},
                      PrintedCase{"OneAchievement", {{0, "Only", 1, 0}}, nullptr, {0}},
                      PrintedCase{
                          "ExtremeNumbers",
                          {{-2147483647 - 1, "Lowest", 3, 0},
                           {2147483647, "Highest", 5, 0},
                           {-7, "Negative", 2, 0}},
                          R"({"achievementProgressList": [{"id": -2147483648, "value": 2147483647},
                        {"id": 2147483647, "value": -2147483648}, {"id": -7, "value": -10}]})",
                          {2147483647, -2147483647 - 1, -10}}),
    [](const auto& info) { return std::string(info.param.name); });

// Saves are written off the calling thread; a run of them leaves the last progress on the disk,
// and one that cannot be written is logged, not lost silently.
TEST_F(AchievementsTest, ManySavesLeaveTheLatestProgressAndAFailedWriteIsLogged) {
    auto achievements = make();
    // "Second" starts at 1, so three steps bring it to 4, still below its goal of 5.
    for (int i = 0; i < 3; ++i) {
        achievements->increment("Second", 1);
        achievements->save();
    }
    ASSERT_TRUE(achievements->flush());
    EXPECT_NE(test::read_file(file()).find("\"value\": 4"), std::string::npos);
    // Each call to save() is recorded, whatever the writer then does.
    EXPECT_EQ(record.count("achievementSaves"), 3u);

    std::filesystem::remove_all(tmp.awkward() / "SaveData");
    test::write_file(tmp.awkward() / "SaveData", "a file where the folder goes");
    achievements->save();
    // The failure comes to light here and not in save(), which only hands the work over.
    EXPECT_FALSE(achievements->flush());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("achievement progress not saved"), std::string::npos);
    EXPECT_EQ(achievements->progress("Second"), 4) << "progress stays in memory";
}

TEST_F(AchievementsTest, ASaveHoldsTheProgressOfItsCallAndAFailureIsReportedOnce) {
    auto achievements = make();
    achievements->increment("First", 1);
    achievements->save();
    achievements->increment("First", 1); // after the save: not in it
    ASSERT_TRUE(achievements->flush());
    EXPECT_NE(test::read_file(file()).find("\"value\": 1"), std::string::npos);
    EXPECT_TRUE(log.lines().empty());

    // The folder cannot be made where a file stands.
    std::filesystem::remove_all(tmp.awkward() / "SaveData");
    test::write_file(tmp.awkward() / "SaveData", "in the way");
    achievements->save();
    EXPECT_FALSE(achievements->flush());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(achievements->progress("First"), 2) << "progress stays in memory";
    // The flush before has already reported the failure and cleared it, and with no new save there
    // is nothing left to fail.
    EXPECT_TRUE(achievements->flush()) << "each failure is reported once";
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AchievementsTest, ProgressIsReadBackAtStartWithoutAnnouncingCompletions) {
    {
        // The inner scope destroys the first launch before the second reads the file, as a real
        // restart would.
        auto first_launch = make();
        first_launch->increment("First", 1);
        first_launch->increment("Last", 2);
        first_launch->save();
        ASSERT_TRUE(first_launch->flush());
    }
    // "Last" reached its goal of 2 and was announced, while "First" at 1 of 3 was not.
    ASSERT_EQ(toasts, std::vector<std::string>{"Last"});
    auto next_launch = make();
    EXPECT_EQ(next_launch->progress("First"), 1);
    EXPECT_EQ(next_launch->progress("Second"), 1);
    EXPECT_EQ(next_launch->progress("Last"), 2);
    EXPECT_TRUE(next_launch->completed("Last"));
    // Adding to a completed achievement brings no second toast, even when the completion was
    // restored from the file.
    next_launch->increment("Last", 2);
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AchievementsTest, RestoringSkipsUnknownIdsAndKeepsDefinitionsForMissingOnes) {
    // The entries are out of definition order and one id is unknown, so they can only be matched
    // by id. "Last" has no entry and keeps its starting value of 0.
    test::write_file(file(), R"({"achievementProgressList": [
        {"id": 2, "value": 4}, {"id": 99, "value": 50}, {"id": 1, "value": 10}]})");
    auto achievements = make();
    EXPECT_EQ(achievements->progress("Second"), 4);
    EXPECT_EQ(achievements->progress("First"), 10) << "a value past the goal is kept as stored";
    EXPECT_TRUE(achievements->completed("First"));
    EXPECT_EQ(achievements->progress("Last"), 0);
    // "First" was restored past its goal, yet only an increment that reaches the goal announces
    // it.
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(folder_listing(), std::vector<std::string>{"achievement-save.json"});
}

// Entries that are not (32-bit id, 32-bit value) pairs are skipped one by one, each logged; the
// file stays where it is and every other entry is restored.
struct OddEntryCase {
    const char* name;
    const char* entry; // stands between {"id": 2, "value": 4} and {"id": 7, "value": 1}
    int first;         // the progress of "First" afterwards
    size_t logged;
};

class OddProgressEntry : public AchievementsTest,
                         public ::testing::WithParamInterface<OddEntryCase> {};

TEST_P(OddProgressEntry, IsRestoredAsStoredOrSkippedAloneWhileTheRestIsKept) {
    // The entry under test stands between two good ones, so giving up at it would lose "Last", and
    // throwing the list away would lose both.
    test::write_file(file(),
                     std::string(R"({"achievementProgressList": [{"id": 2, "value": 4}, )") +
                         GetParam().entry + R"(, {"id": 7, "value": 1}]})");
    auto achievements = make();
    EXPECT_EQ(achievements->progress("First"), GetParam().first);
    EXPECT_EQ(achievements->progress("Second"), 4);
    EXPECT_EQ(achievements->progress("Last"), 1);
    EXPECT_EQ(log.lines().size(), GetParam().logged);
    EXPECT_EQ(folder_listing(), std::vector<std::string>{"achievement-save.json"});
    // A restored value must go on counting: -3 becomes -1, and a skipped entry counts from 0 to 2.
    achievements->increment("First", 2);
    EXPECT_EQ(achievements->progress("First"), std::min(GetParam().first + 2, 3));
}

// The range cases sit just outside 32 bits. The id 4294967297 is 2^32 + 1 and would turn into 1 if
// cut to 32 bits, giving "First" a progress it never had. Negative values within the range are
// kept as stored and not logged.
INSTANTIATE_TEST_SUITE_P(
    Cases, OddProgressEntry,
    ::testing::Values(OddEntryCase{"NegativeValue", R"({"id": 1, "value": -3})", -3, 0},
                      OddEntryCase{"LowestValue", R"({"id": 1, "value": -2147483648})", -2147483648,
                                   0},
                      OddEntryCase{"ValueNotANumber", R"({"id": 1, "value": "3"})", 0, 1},
                      OddEntryCase{"ValueOutOfRange", R"({"id": 1, "value": 2147483648})", 0, 1},
                      OddEntryCase{"ValueAFraction", R"({"id": 1, "value": 1.5})", 0, 1},
                      OddEntryCase{"IdOutOfRange", R"({"id": 4294967297, "value": 1})", 0, 1},
                      OddEntryCase{"NotAnObject", "[1, 2]", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct IncrementCase {
    const char* name;
    int goal;
    std::vector<int> amounts;
    int progress;
    bool completed;
    int toasts;
};

class AchievementIncrement : public ::testing::TestWithParam<IncrementCase> {};

TEST_P(AchievementIncrement, AddsWhileBelowTheGoalAndCompletesOnce) {
    test::TempDir tmp;
    eng::Log log;
    eng::PlatformRecord record;
    int toasts = 0;
    eng::Achievements achievements({{1, "A", GetParam().goal, 0}}, tmp.path(), log, record,
                                   [&](const std::string&) { ++toasts; });
    // The amounts are applied in order to one achievement that starts at 0.
    for (int amount : GetParam().amounts)
        achievements.increment("A", amount);
    EXPECT_EQ(achievements.progress("A"), GetParam().progress);
    EXPECT_EQ(achievements.completed("A"), GetParam().completed);
    EXPECT_EQ(toasts, GetParam().toasts);
    // Increments are recorded before or apart from any effect, so ignored ones count too: {0, -4,
    // 2} leaves three entries.
    EXPECT_EQ(record.count("achievementIncrements"), GetParam().amounts.size());
}

// The sum stops at the goal: 3 and then 10 against a goal of 5 gives 5, not 13. With the huge
// amounts the first already reaches 1,000,000, and the second must neither overflow nor announce
// again.
INSTANTIATE_TEST_SUITE_P(
    Cases, AchievementIncrement,
    ::testing::Values(
        IncrementCase{"BelowTheGoal", 3, {1, 1}, 2, false, 0},
        IncrementCase{"StepsToTheGoal", 3, {1, 1, 1}, 3, true, 1},
        IncrementCase{"PastTheGoalChangesNothing", 3, {1, 1, 1, 1, 1}, 3, true, 1},
        IncrementCase{"WholeAmountAtOnce", 15, {15, 15, 15}, 15, true, 1},
        IncrementCase{"OvershootStopsAtTheGoal", 5, {3, 10}, 5, true, 1},
        IncrementCase{"NothingOrLessIsIgnored", 5, {0, -4, 2}, 2, false, 0},
        IncrementCase{
            "HugeAmountsDoNotOverflow", 1000000, {2147483647, 2147483647}, 1000000, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievementsTest, AnUnknownTitleIsIgnoredAndLoggedOnce) {
    auto achievements = make();
    achievements->increment("Nobody", 1);
    achievements->increment("Nobody", 1);
    // The log names an unknown title once, while the record keeps both attempts.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(record.count("achievementIncrements"), 2u);
    EXPECT_EQ(record.entries("achievementIncrements")[0],
              eng::Json({{"title", "Nobody"}, {"amount", 1}}));
    EXPECT_FALSE(achievements->progress("Nobody"));
}

// An object of 300,000 keys and no progress list.
std::string wide_object() {
    // Gives {"k0": 0,"k1": 0, and so on; the comma goes before each key but the first.
    std::string text = "{";
    for (int i = 0; i < 300000; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 0";
    return text + "}";
}

struct DamagedProgressCase {
    const char* name;
    std::string content;
    bool folder = false; // a folder in the file's place, holding `content` in a file of its own
};

class DamagedProgressFile : public AchievementsTest,
                            public ::testing::WithParamInterface<DamagedProgressCase> {};

TEST_P(DamagedProgressFile, IsMovedAsideAndProgressStartsFromTheDefinitions) {
    // Writing a file below the progress file's own path turns that path into a folder.
    const std::filesystem::path written = GetParam().folder ? file() / "inside" : file();
    test::write_file(written, GetParam().content);
    auto achievements = make();
    // These are the starting values of the definitions, so nothing from the damaged file was taken
    // over.
    EXPECT_EQ(achievements->progress("First"), 0);
    EXPECT_EQ(achievements->progress("Second"), 1);
    std::vector<std::string> names = folder_listing();
    ASSERT_EQ(names.size(), 1u);
    // rfind with position 0 tests for a prefix. The rest of the name is left open, as it need not
    // be the same from run to run.
    EXPECT_EQ(names[0].rfind("achievement-save.json.damaged-", 0), 0u) << names[0];
    std::filesystem::path kept = folder() / names[0];
    // The file is renamed and not rewritten: its content must be unchanged, so whatever the player
    // had can still be recovered.
    EXPECT_EQ(test::read_file(GetParam().folder ? kept / "inside" : kept), GetParam().content);
    ASSERT_EQ(log.lines().size(), 1u);
    // The log has to give the new name, or nobody could tell where the old progress went.
    EXPECT_NE(log.lines()[0].text.find(names[0]), std::string::npos);

    // Moving the damaged item must have freed the path. In the folder case a save could not
    // otherwise put its file there.
    achievements->save();
    ASSERT_TRUE(achievements->flush());
    auto again = make();
    EXPECT_EQ(log.lines().size(), 1u) << "the fresh file reads cleanly";
}

// Some cases hold a proper progress list and must be refused for another reason: brackets nested
// 100,000 deep, a byte that is not UTF-8, or a folder in the file's place. The object with 300,000
// keys is well formed but has no list.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedProgressFile,
    ::testing::Values(
        DamagedProgressCase{"Empty", ""},
        DamagedProgressCase{"Torn", R"({"achievementProgressList": [{"id": 1, "va)"},
        DamagedProgressCase{"NotAnObject", "[1, 2, 3]"},
        DamagedProgressCase{"NoList", R"({"progress": []})"},
        DamagedProgressCase{"ListNotAnArray", R"({"achievementProgressList": {"id": 1}})"},
        DamagedProgressCase{"NestedDeep", R"({"x": )" + std::string(100000, '[') +
                                              std::string(100000, ']') +
                                              R"(, "achievementProgressList": []})"},
        DamagedProgressCase{"NotUtf8", "{\"achievementProgressList\": [], \"\xff\": 1}"},
        DamagedProgressCase{"ManyKeys", wide_object()},
        DamagedProgressCase{"AFolder", R"({"achievementProgressList": []})", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

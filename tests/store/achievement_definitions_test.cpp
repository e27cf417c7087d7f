/*
 * Checks the loader of achievement definitions from two sides. The game's own file must load into
 * exactly the titles, goals, ids and order listed here, and malformed JSON must be refused with an
 * error that says where the trouble is. The first test reads from the disk; the others pass parsed
 * JSON straight to the parser, so they need no files.
 */
#include "platform/engine/json.h"
#include "platform/store/achievement_definitions.h"

#include <gtest/gtest.h>

namespace {

TEST(AchievementDefinitions, TheGameFileHoldsEveryReportedTitleInOrder) {
    // Titles and goals the scoring reports to; the ids follow this order from 1.
    const std::vector<std::pair<std::string, int>> expected{
        {"Newbie", 1},         {"Hobbyist", 25},
        {"Rising Star", 50},   {"Adventurer", 100},
        {"Explorer", 200},     {"Rock Star", 300},
        {"Super Star", 500},   {"Puppy", 15},
        {"Novice", 50},        {"Intermediate", 150},
        {"Expert", 300},       {"Extreme", 600},
        {"Hot Dog", 1000},     {"Crazy", 1500},
        {"Insane", 2500},      {"Ludicrous", 5000},
        {"500 Club", 500},     {"1K Club", 1000},
        {"5K Club", 5000},     {"10K Club", 10000},
        {"25K Club", 25000},   {"50K Club", 50000},
        {"100K Club", 100000}, {"250K Club", 250000},
        {"500K Club", 500000}, {"Millionaire Club", 1000000}};
    // The root folder is a macro the build must supply. Since the real asset is read, a changed
    // title, goal or order there has to be matched in the table above.
    auto definitions = eng::load_achievement_definitions(std::string(DRIFTWELL_ROOT) +
                                                         "/assets/achievements.json");
    // Stops here on a mismatch, because the loop indexes both lists by the expected size.
    ASSERT_EQ(definitions.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Ids are positions counted from 1: Newbie is 1 and Millionaire Club, the last of 26, is
        // 26.
        EXPECT_EQ(definitions[i].id, static_cast<int>(i) + 1);
        EXPECT_EQ(definitions[i].title, expected[i].first);
        EXPECT_EQ(definitions[i].goal, expected[i].second) << expected[i].first;
        EXPECT_EQ(definitions[i].start, 0);
    }
}

// The message is a fragment to be found anywhere in the error text, so the wording around it may
// change.
struct MalformedCase {
    const char* name;
    const char* json;
    const char* message;
};

class MalformedDefinitions : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDefinitions, AreRefusedWithTheEntryNamed) {
    try {
        // The file name is only a label for messages; nothing is opened. An exception of a type
        // other than runtime_error is not caught and fails the test too.
        eng::parse_achievement_definitions(eng::Json::parse(GetParam().json), "defs.json");
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Entries are counted from 0 in the messages, so "achievement 1" is the second one, where the
// repeat is noticed. A start of 3 against a goal of 2 is refused, as is a goal of 1.5, which is
// not rounded.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDefinitions,
    ::testing::Values(
        MalformedCase{"NoList", R"({"list": []})", "defs.json: expected"},
        MalformedCase{"RepeatedId",
                      R"({"achievements": [{"id": 1, "title": "A", "goal": 1},
                                           {"id": 1, "title": "B", "goal": 1}]})",
                      "achievement 1: id 1 repeats"},
        MalformedCase{"RepeatedTitle",
                      R"({"achievements": [{"id": 1, "title": "A", "goal": 1},
                                           {"id": 2, "title": "A", "goal": 1}]})",
                      "achievement 1: title \"A\" repeats"},
        MalformedCase{"NoTitle", R"({"achievements": [{"id": 1, "goal": 1}]})", "\"title\""},
        MalformedCase{"ZeroGoal", R"({"achievements": [{"id": 1, "title": "A", "goal": 0}]})",
                      "\"goal\" must be positive"},
        MalformedCase{"StartBeyondGoal",
                      R"({"achievements": [{"id": 1, "title": "A", "goal": 2, "start": 3}]})",
                      "\"start\""},
        MalformedCase{"FractionalGoal",
                      R"({"achievements": [{"id": 1, "title": "A", "goal": 1.5}]})",
                      "\"goal\" must be a 32-bit integer"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

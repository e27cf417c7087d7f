/*
 * Checks the way from a JSON text to the fields of a GameTexts, and the refusals along it. The
 * first two tests change an intact document in memory and pass parse_game_texts a bare file name,
 * which the messages must repeat. The last two go through load_game_texts and real files, and so
 * also meet what can go wrong before there is a document to parse. A refusal is a
 * std::runtime_error; a call that returns where one is due fails the test.
 */
#include "app/game_texts.h"
#include "platform/engine/assets.h"
#include "tests/support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// The values all differ, so a field filled from the wrong key shows up in a comparison.
const char* intact_texts = R"({
  "leaderboards": {"LongestRun": "A", "MostStars": "B", "LifeDistance": "C",
                   "CasualLongestRun": "D", "CasualMostStars": "E", "CasualLifeDistance": "F"},
  "ratingPrompt": {"title": "T", "message": "M", "rate": "R", "later": "L", "never": "N",
                   "requestsNeeded": 3, "daysNeeded": 2}})";

TEST(GameTexts, BoardNamesComeInTheBoardsOrderWhateverTheFilesOrder) {
    eng::Json doc = eng::Json::parse(intact_texts);
    doc["leaderboards"].erase("LongestRun");
    doc["leaderboards"]["LongestRun"] = "A"; // now written last
    app::GameTexts texts = app::parse_game_texts(doc, "texts.json");
    // Neither the keys' alphabetical order (F, D, E, C, A, B) nor the changed written order (B to
    // F, then A) gives this list, so the reader must look the boards up by name in a fixed order.
    EXPECT_EQ(texts.board_names, (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(texts.rating_never, "N");
    EXPECT_EQ(texts.rating_requests_needed, 3);
    EXPECT_EQ(texts.rating_days_needed, 2);
}

// Each damage is refused with the file and the place named.
TEST(GameTexts, ADamagedDocumentIsRefusedNamingTheFileAndThePlace) {
    struct Case {
        const char* member; // a JSON pointer into the intact document
        const char* value;  // what it becomes; null removes it
        const char* named;
    };
    const Case cases[] = {
        {"/leaderboards", nullptr, "texts.json: \"leaderboards\" must be an object"},
        {"/leaderboards", "[]", "texts.json: \"leaderboards\" must be an object"},
        {"/leaderboards/CasualMostStars", nullptr,
         "texts.json: leaderboards: \"CasualMostStars\" must be a non-empty string"},
        {"/leaderboards/MostStars", "\"\"",
         "texts.json: leaderboards: \"MostStars\" must be a non-empty string"},
        {"/ratingPrompt/message", "7",
         "texts.json: ratingPrompt: \"message\" must be a non-empty string"},
        {"/ratingPrompt/daysNeeded", "-1",
         "texts.json: ratingPrompt: \"daysNeeded\" must be a whole number, 0 or more"},
        {"/ratingPrompt/requestsNeeded", "2.5",
         "texts.json: ratingPrompt: \"requestsNeeded\" must be a whole number, 0 or more"},
    };
    for (const Case& c : cases) {
        eng::Json doc = eng::Json::parse(intact_texts);
        eng::Json::json_pointer at(c.member);
        // The replacement is itself parsed as JSON: 7 becomes a number, and a quoted nothing an
        // empty string. A removal has to go through the parent object, which holds the key.
        if (c.value)
            doc[at] = eng::Json::parse(c.value);
        else
            doc[at.parent_pointer()].erase(at.back());
        try {
            app::parse_game_texts(doc, "texts.json");
            ADD_FAILURE() << c.member << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.named) << c.member;
        }
    }
}

TEST(GameTexts, AFileThatIsNoJsonIsRefusedWithItsName) {
    test::TempDir dir("texts");
    std::ofstream(dir / "texts.json") << "{\"leaderboards\": ";
    // A folder exists under its name, so a check for existence alone would let it through.
    std::filesystem::create_directories(dir / "folder.json");
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"texts.json", "texts.json: not valid JSON"},
        {"missing.json", "missing.json: cannot be read"},
        {"folder.json", "folder.json: not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            app::load_game_texts(dir / c.file);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // Joining the folder and the message gives the full path followed by the complaint,
            // which is how the message must name the file.
            EXPECT_NE(std::string(e.what()).find((dir / c.message).string()), std::string::npos)
                << e.what();
        }
    }
}

TEST(GameTexts, TheShippedFileReads) {
    app::GameTexts texts = app::load_game_texts(eng::data_root() / "assets" / "texts.json");
    EXPECT_EQ(texts.board_names.size(), 6u);
    EXPECT_EQ(texts.board_names[0], "Longest Run");
    EXPECT_EQ(texts.rating_rate, "RATE NOW");
}

} // namespace

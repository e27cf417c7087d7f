/*
 * Starts the game once, headless, on a data folder whose database and achievement save both hold
 * bytes that can't be read, and checks that it still exits with 0. What became of the files is
 * read from two places: the folder, where each damaged file must now carry its old name plus a
 * ".damaged" suffix, and the log in the run's final dump, which must name both.
 */
#include "tests/support/run_binary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

bool any_line_contains(const json& dump, const std::string& text) {
    for (auto& l : dump["platform"]["log"])
        if (l["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

size_t files_starting(const std::filesystem::path& dir, const std::string& prefix) {
    size_t n = 0;
    // rfind with position 0 can match only at the very start, so this is a prefix test, and its
    // true or false adds 1 or 0. With the prefix "driftwell.db.damaged" the fresh "driftwell.db"
    // is not counted.
    for (auto& e : std::filesystem::directory_iterator(dir))
        n += e.path().filename().string().rfind(prefix, 0) == 0;
    return n;
}

TEST(DamagedStoreAtStart, TheGameStartsWithDefaultsAndKeepsTheDamagedFilesAside) {
    test::TempDir dir("damaged store");
    std::filesystem::path data = dir / "données";
    std::filesystem::create_directories(data / "SaveData" / "Achievements");
    test::write_file(data / "driftwell.db", "this is not a database, just some bytes\n");
    // The array is never closed, so the text breaks off before it is valid JSON.
    test::write_file(data / "SaveData/Achievements//achievement-save.json",
                     "{\"achievementProgressList\": [");
    test::RunResult r =
        test::run_driftwell({"--headless", "--scene", "1", "--frames", "5", "--data-dir",
                             data.string(), "--dump", (dir / "end.json").string()});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json end = json::parse(test::read_file(dir / "end.json"));
    EXPECT_EQ(files_starting(data, "driftwell.db.damaged"), 1u);
    EXPECT_EQ(files_starting(data / "SaveData" / "Achievements", "achievement-save.json.damaged"),
              1u);
    EXPECT_TRUE(any_line_contains(end, "driftwell.db.damaged")) << end["platform"]["log"].dump(1);
    EXPECT_TRUE(any_line_contains(end, "achievement-save.json.damaged"))
        << end["platform"]["log"].dump(1);
    // The old bytes are kept, never deleted.
    for (auto& e : std::filesystem::directory_iterator(data)) {
        if (e.path().filename().string().rfind("driftwell.db.damaged", 0) == 0) {
            EXPECT_EQ(test::read_file(e.path()), "this is not a database, just some bytes\n");
        }
    }
    EXPECT_TRUE(std::filesystem::exists(data / "driftwell.db")); // a fresh store in its place
}

} // namespace

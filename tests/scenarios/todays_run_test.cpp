#include "platform/automation/replay.h"
#include "platform/engine/random.h"
#include "platform/services/daily_seed.h"
#include "tests/support/run_binary.h"

#include <charconv>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string hex(std::uint64_t v) {
    char buffer[17];
    auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, v, 16);
    return std::string(buffer, end);
}

// The "seed A B" line of a kept replay.
std::string seed_line(const std::string& replay) {
    std::size_t at = replay.find("\nseed ");
    if (at == std::string::npos) return "";
    std::size_t end = replay.find('\n', at + 1);
    return replay.substr(at + 1, end - at - 1);
}

std::string seed_line_of(std::uint64_t seed) {
    eng::Random::State s = eng::Random(seed).state();
    return "seed " + hex(s.a) + ' ' + hex(s.b);
}

// A headless game's date is fixed at day 0, so "today" is 1970-01-01 wherever the test runs. The
// button's run starts on that day's seed; PLAY's, from the same home screen, does not. The
// recording plays back.
TEST(TodaysRun, StartsARunOnTheDaysSeedThatPlaysBack) {
    const std::string days_seed = seed_line_of(eng::daily_seed("1970-01-01"));
    struct Case {
        const char* button;
        bool on_days_seed;
    } cases[] = {{"Canvas/TodaysRun", true}, {"Canvas/PlayButton", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        test::TempDir dir("todays-run");
        test::write_file(dir / "script.txt",
                         std::string("1 dialog ACCEPT\n3 tap ") + c.button + "\n30 tap\n");
        test::RunResult played = test::run_driftwell(
            {"--headless", "--frames", "240", "--data-dir", (dir / "data").string(), "--script",
             (dir / "script.txt").string(), "--dump", (dir / "played.json").string()});
        ASSERT_EQ(played.exit_code, 0) << played.output;
        std::filesystem::path kept = dir / "data" / "replays" / "run-000001.txt";
        ASSERT_TRUE(std::filesystem::exists(kept)) << played.output;
        std::string replay = test::read_file(kept);
        EXPECT_EQ(seed_line(replay) == days_seed, c.on_days_seed) << seed_line(replay);
        if (!c.on_days_seed) continue;
        // The board server plays it back to verify it: the game must too, with nothing refused.
        test::RunResult replayed = test::run_driftwell({"--headless", "--replay", kept.string()});
        EXPECT_EQ(replayed.exit_code, 0) << replayed.output;
    }
}

} // namespace

/*
 * Checks that a run of identical analytics events becomes one row in the store while the platform
 * record keeps every sending. The test sends events through one Analytics object under a clock it
 * moves itself, closes the store, then opens the same file again and reads the rows back, so only
 * what reached the file counts.
 */
#include "platform/engine/platform_record.h"
#include "platform/store/analytics.h"
#include "tests/store/open_store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

struct StoredEvent {
    std::string type, name, params, at;
    bool operator==(const StoredEvent&) const = default;
};

std::vector<StoredEvent> stored_events(eng::Database& db) {
    std::vector<StoredEvent> events;
    db.read("SELECT type, name, params, at FROM events ORDER BY id", {}, [&](const eng::SqlRow& r) {
        events.push_back({r.text(0), r.text(1), r.text(2), r.text(3)});
    });
    return events;
}

// A clock that the test moves by hand.
struct HandClock {
    // Shared, so that every copy of the clock reads the time the test sets; it starts at zero.
    std::shared_ptr<std::chrono::milliseconds> now = std::make_shared<std::chrono::milliseconds>();
    std::chrono::system_clock::time_point operator()() const {
        return test::fixed_instant() + *now;
    }
};

TEST(Analytics, EachEventIsAppendedToTheDatabaseAndRecordedAndARunOfRepeatsIsStoredOnce) {
    test::TempDir tmp;
    const std::filesystem::path file = tmp.path() / "driftwell.db";
    eng::PlatformRecord record;
    HandClock clock;
    {
        test::OpenStore store(file);
        eng::Analytics analytics(store.db, record, clock);
        // Sent on every frame for ten seconds: one stored event.
        for (int frame = 0; frame < 600; ++frame) {
            *clock.now = std::chrono::milliseconds(frame * 16);
            analytics.level_complete("Achievement", "score", 300);
        }
        // The clock still stands at the last frame, 599 * 16 = 9584 ms, which turns 12:30:05 into
        // 12:30:14 in whole seconds.
        analytics.level_complete("Bonus", "ratio", 0.25);
        analytics.level_complete("Achievement", "score", 300); // another event came between
        *clock.now += std::chrono::seconds(5);
        // The run above lasted over nine seconds in 16 ms steps and stayed one row, so the gap
        // since the last sending starts a new row, not the age of the stored one.
        analytics.level_complete("Achievement", "score", 300); // after a pause
    }
    test::OpenStore store(file);
    const std::string at = "2024-05-01T12:30:05Z";
    EXPECT_EQ(stored_events(store.db),
              (std::vector<StoredEvent>{
                  {"levelComplete", "Achievement", R"({"score":300})", at},
                  {"levelComplete", "Bonus", R"({"ratio":0.25})", "2024-05-01T12:30:14Z"},
                  {"levelComplete", "Achievement", R"({"score":300})", "2024-05-01T12:30:14Z"},
                  {"levelComplete", "Achievement", R"({"score":300})", "2024-05-01T12:30:19Z"}}));
    // 600 frames and the three single sendings.
    ASSERT_EQ(record.count("analyticsEvents"), 603u) << "every sending is recorded";
    EXPECT_EQ(record.entries("analyticsEvents")[0], eng::Json({{"type", "levelComplete"},
                                                               {"name", "Achievement"},
                                                               {"parameters", {{"score", 300}}}}));
}

} // namespace

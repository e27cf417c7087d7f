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

TEST(Analytics, EachEventIsAppendedToTheDatabaseAndRecorded) {
    test::TempDir tmp;
    const std::filesystem::path file = tmp.path() / "driftwell.db";
    eng::PlatformRecord record;
    {
        test::OpenStore store(file);
        eng::Analytics analytics(store.db, record, test::fixed_instant);
        analytics.level_complete("Achievement", "score", 300);
        analytics.level_complete("Achievement", "score", 300);
        analytics.level_complete("Bonus", "ratio", 0.25);
    }
    test::OpenStore store(file);
    const std::string at = "2024-05-01T12:30:05Z";
    EXPECT_EQ(stored_events(store.db),
              (std::vector<StoredEvent>{{"levelComplete", "Achievement", R"({"score":300})", at},
                                        {"levelComplete", "Achievement", R"({"score":300})", at},
                                        {"levelComplete", "Bonus", R"({"ratio":0.25})", at}}));
    ASSERT_EQ(record.count("analyticsEvents"), 3u);
    EXPECT_EQ(record.entries("analyticsEvents")[0], eng::Json({{"type", "levelComplete"},
                                                               {"name", "Achievement"},
                                                               {"parameters", {{"score", 300}}}}));
}

} // namespace

#include "platform/engine/platform_record.h"

#include <gtest/gtest.h>

namespace {

// A channel counts every entry and keeps the latest ones, each read back as an object with its
// members in the order they were given; channels read in the order they were first used.
TEST(PlatformRecord, KeepsTheLatestEntriesOfEachChannelInOrderAndCountsAll) {
    eng::PlatformRecord record;
    const size_t added = eng::PlatformRecord::keep + 5;
    for (size_t i = 0; i < added; ++i)
        record.add("increments", {{"title", "Club"}, {"amount", static_cast<int>(i)}});
    record.add("saves", {{"file", "progress.json"}});

    EXPECT_EQ(record.count("increments"), added);
    std::vector<eng::Json> kept = record.entries("increments");
    ASSERT_EQ(kept.size(), eng::PlatformRecord::keep);
    EXPECT_EQ(kept.front()["amount"], 5);
    EXPECT_EQ(kept.back()["amount"], static_cast<int>(added - 1));
    EXPECT_EQ(kept.back().dump(), R"({"title":"Club","amount":)" + std::to_string(added - 1) + "}");

    eng::Json all = record.to_json();
    EXPECT_EQ(all.begin().key(), "increments");
    EXPECT_EQ(all["increments"]["count"], added);
    EXPECT_EQ(all["increments"]["recent"], eng::Json(kept));
    EXPECT_EQ(all["saves"].dump(), R"({"count":1,"recent":[{"file":"progress.json"}]})");
    EXPECT_TRUE(record.entries("never used").empty());
}

} // namespace

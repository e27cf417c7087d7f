#include "platform/services/daily_seed.h"

#include <gtest/gtest.h>

namespace {

// A fixed day count names its UTC date, across month, leap-day and year edges.
TEST(Calendar, NamesTheUtcDayOfAFixedDayCount) {
    struct Case {
        std::int64_t days;
        const char* day;
    } cases[] = {
        {0, "1970-01-01"}, {20454, "2026-01-01"}, {19782, "2024-02-29"}, {20453, "2025-12-31"}};
    for (const Case& c : cases)
        EXPECT_EQ(eng::Calendar([&] { return c.days; }).today(), c.day) << c.days;
}

} // namespace

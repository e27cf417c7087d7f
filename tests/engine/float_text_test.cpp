#include "platform/engine/float_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// The browser's reader against the standard one, text by text: the same outcome, the same end,
// the same value (or the value left alone).
template <class T> void agrees_with_from_chars() {
    const std::string texts[] = {"1.5", "-2e3", "0.02", "1e-3", "7",   "inf",  "-inf",  "nan",
                                 "",    " 1",   "+1",   "-",    ".",   "0x10", "1e999", "1.5abc",
                                 "2e",  "1e+",  "1,5",  "\t2",  "-.5", "0.1"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("'" + text + "'");
        const char* first = text.data();
        const char* last = text.data() + text.size();
        T expected = 42, got = 42;
        std::from_chars_result want = std::from_chars(first, last, expected);
        std::from_chars_result have = eng::float_from_chars_by_strtof(first, last, got);
        EXPECT_EQ(have.ec, want.ec);
        EXPECT_EQ(have.ptr - first, want.ptr - first);
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(got, expected);
    }
}

TEST(FloatText, TheStrtofReaderAgreesWithFromChars) {
    agrees_with_from_chars<float>();
    agrees_with_from_chars<double>();
}

// What float_to_chars writes reads back as the same value.
TEST(FloatText, WrittenNumbersReadBackExactly) {
    for (double value : {0.1, -2.5e-7, 1.0 / 3.0, 123456789.125, 1e300}) {
        char buffer[64];
        auto [end, err] = eng::float_to_chars(buffer, buffer + sizeof buffer, value);
        ASSERT_EQ(err, std::errc());
        double back = 0;
        ASSERT_EQ(eng::float_from_chars(buffer, end, back).ec, std::errc());
        EXPECT_EQ(back, value) << std::string(buffer, end);
    }
}

} // namespace

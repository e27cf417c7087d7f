#include "server/display_name.h"

#include <gtest/gtest.h>

namespace board {
namespace {

// The JSON reader already refuses most bad bytes; the name check stands on its own for every
// other way a name may arrive.
TEST(DisplayName, TakesShowableUtf8AndRefusesTheRest) {
    struct Case {
        std::string name;
        const char* problem; // nullptr: accepted
    } cases[] = {
        {"Ann", nullptr},
        {"Zoë 雪 ⛷ 🏂", nullptr},
        {std::string(24, 'x'), nullptr},
        {"ééééééééééééééééééééééé\xc3\xa9", nullptr}, // 24 characters in 48 bytes
        {std::string(25, 'x'), "longer than 24"},
        {"", "empty"},
        {" \xe3\x80\x80 ", "empty"},
        {std::string("a\0b", 3), "control"},
        {"tab\there", "control"},
        {"\x7f", "control"},
        {"\xc2\x85", "control"},
        {"\xe2\x80\xa8", "control"},
        {"\xc3", "UTF-8"},
        {"\xc0\xaf", "UTF-8"},         // overlong '/'
        {"\xe0\x80\xaf", "UTF-8"},     // overlong in three bytes
        {"\xed\xa0\x80", "UTF-8"},     // a surrogate
        {"\xf4\x90\x80\x80", "UTF-8"}, // past U+10FFFF
        {"\xff", "UTF-8"},
        {"ab\x80", "UTF-8"},
    };
    for (const Case& c : cases) {
        auto problem = display_name_problem(c.name);
        if (!c.problem) {
            EXPECT_FALSE(problem) << "\"" << c.name << "\": " << problem.value_or("");
            continue;
        }
        EXPECT_NE(problem.value_or("").find(c.problem), std::string::npos)
            << "\"" << c.name << "\": " << problem.value_or("accepted");
    }
}

} // namespace
} // namespace board

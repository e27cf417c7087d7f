#include "tests/support/run_binary.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Each row runs the game once: flags, and a script when the row has one. A refused row exits
// non-zero with its message; an accepted one runs to its end.
TEST(CommandLine, BadFlagsAndScriptValuesAreRefusedAndHarmlessBlanksAccepted) {
    test::TempDir dir("cli");
    struct Case {
        std::vector<std::string> args;
        const char* script; // nullptr: no script
        bool accepted;
        const char* message;
    } cases[] = {
        {{"--frames", "many"}, nullptr, false, "--frames"},
        {{"--dt", "0"}, nullptr, false, "--dt"},
        {{"--wobble"}, nullptr, false, "wobble"},
        {{"--scene", "99"}, nullptr, false, "--scene 99"},
        {{"--script", (dir / "missing.txt").string()}, nullptr, false, "missing.txt"},
        // Frame time: finite and above 0.
        {{"--dt", "nan"}, nullptr, false, "--dt"},
        {{"--dt", "inf"}, nullptr, false, "--dt"},
        {{"--dt", "-1"}, nullptr, false, "--dt"},
        {{"--dt", "1e-50"}, nullptr, false, "--dt"},
        // Seeds and frame counts: whole numbers that fit in 64 bits, never wrapped or capped.
        {{"--seed", "-1"}, nullptr, false, "--seed"},
        {{"--seed", "18446744073709551616"}, nullptr, false, "--seed"},
        {{"--seed", "99999999999999999999999"}, nullptr, false, "--seed"},
        {{"--seed", "18446744073709551615"}, nullptr, true, ""},
        {{"--frames", "-1"}, nullptr, false, "--frames"},
        {{"--frames", "-3"}, nullptr, false, "--frames"},
        {{"--frames", "99999999999999999999999"}, nullptr, false, "--frames"},
        {{"--frames", "2.5"}, nullptr, false, "--frames"},
        // The portrait screen's height: one the game lays out for.
        {{"--screen-height", "959"}, nullptr, false, "--screen-height"},
        {{"--screen-height", "1281"}, nullptr, false, "--screen-height"},
        {{"--screen-height", "tall"}, nullptr, false, "--screen-height"},
        {{"--screen-height", "1280"}, nullptr, true, ""},
        // A path left without its value is refused, not taken as a folder named like the flag.
        {{"--data-dir", "--frames", "12"}, nullptr, false, "--data-dir"},
        {{"--dump", "--frames", "12"}, nullptr, false, "--dump"},
        {{"--screenshot", "-x"}, nullptr, false, "write ./-x"},
        // Script lines: a refusal names the file and the line.
        {{}, "5 tap\n7 hop\n", false, "script.txt:2: unknown verb 'hop'"},
        {{},
         "1 tap NoSuchThing\n",
         false,
         "script.txt:1: no switched-on object named 'NoSuchThing'"},
        {{}, "5 tap nan nan\n", false, "script.txt:1: tap takes finite screen coordinates"},
        {{}, "# first\n5 press inf -inf\n", false, "script.txt:2: press takes finite"},
        {{}, "5 key shift\n", false, "script.txt:1: key takes one of space, escape, enter, a, b"},
        // Trailing blanks and comments are no part of a line's meaning.
        {{}, "5 tap   # start\n8 release \n9 quit\t\n", true, ""},
        {{}, "5 key space # flip\n6 press 10 20\t\n7 release\r\n", true, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args) + (c.script ? c.script : ""));
        // The row's own flags, and defaults for those it leaves out.
        std::vector<std::string> args = {"--headless"};
        if (std::find(c.args.begin(), c.args.end(), "--data-dir") == c.args.end())
            args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        args.insert(args.end(), c.args.begin(), c.args.end());
        for (const char* flag : {"--scene", "--frames"})
            if (std::find(args.begin(), args.end(), flag) == args.end())
                args.insert(args.end(), {flag, flag == std::string("--scene") ? "1" : "12"});
        // A flag row gets a script that ends the run, so a frame count taken as unlimited ends.
        bool own_script = std::find(args.begin(), args.end(), "--script") != args.end();
        if (!own_script) {
            auto file = dir / std::to_string(++n) / "script.txt";
            test::write_file(file, c.script ? c.script : "60 quit\n");
            args.insert(args.end(), {"--script", file.string()});
        }
        test::RunResult r = test::run_driftwell(args);
        if (c.accepted) {
            EXPECT_EQ(r.exit_code, 0) << r.output;
            continue;
        }
        EXPECT_TRUE(r.exit_code > 0 && r.exit_code < 128) << "refused, not crashed: " << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists("--frames")) << "a folder named like the flag";
}

} // namespace

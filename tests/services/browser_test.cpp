/*
 * Checks how an address gets from the game to the desktop's opener and how the outcome is
 * reported. Browser is given a function that starts a program; its tests pass a lambda instead, so
 * the address rules and the record are checked without opening anything. ProcessSpawner is then
 * tested by itself with real programs, for its return value and for what the child process
 * inherits.
 */
#include "platform/engine/log.h"
#include "platform/engine/platform_record.h"
#include "platform/services/browser.h"
#include "platform/services/process_spawner.h"
#include "tests/support/temp_dir.h"

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

struct BrowserCase {
    const char* name;
    const char* url;
    bool headless;
    // Whether the starter must be called at all; a refused or headless address may not get that
    // far.
    bool spawned;
    const char* result;
};

class BrowserOpen : public testing::TestWithParam<BrowserCase> {};

// The address reaches the opener as one argument, however many shell characters it holds; only
// web addresses go out; headless, nothing starts.
TEST_P(BrowserOpen, HandsTheAddressOverAsOneArgument) {
    const BrowserCase& c = GetParam();
    eng::PlatformRecord record;
    eng::Log log;
    log.set_echo(false);
    std::vector<std::vector<std::string>> started;
    // Stands in for the real spawner and reports success, keeping each argument list for the
    // comparison below.
    eng::Browser browser(record, log, c.headless, [&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });

    // Only "opened" counts as success: a headless address is recorded, yet open returns false. The
    // std::string makes this compare characters, not pointers.
    EXPECT_EQ(browser.open(c.url), c.result == std::string("opened"));
    if (c.spawned)
        EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
    else
        EXPECT_TRUE(started.empty());
    // One call leaves exactly one entry, also when the address is refused.
    EXPECT_EQ(record.entries("openedAddresses"),
              std::vector<eng::Json>{(eng::Json{{"url", c.url}, {"result", c.result}})});
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, BrowserOpen,
    testing::Values(BrowserCase{"Plain", "https://example.org/privacy", false, true, "opened"},
                    BrowserCase{"ShellCharacters",
                                "https://example.org/a;rm$(id)`x`|y&z='q'\"w\"<>*?", false, true,
                                "opened"},
                    BrowserCase{"Headless", "https://example.org/privacy", true, false, "recorded"},
                    BrowserCase{"OptionLike", "--help", false, false, "refused"},
                    BrowserCase{"LocalFile", "file:///etc/passwd", false, false, "refused"},
                    BrowserCase{"LineFeed", "https://example.org/\nx", false, false, "refused"},
                    BrowserCase{"Blank", "https://example.org/a b", false, false, "refused"},
                    BrowserCase{"NoHost", "https://", false, false, "refused"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Browser, AFailedStartIsReportedNotSwallowed) {
    eng::PlatformRecord record;
    eng::Log log;
    log.set_echo(false);
    eng::Browser browser(record, log, false, [](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(browser.open("https://example.org/"));
    EXPECT_EQ(record.entries("openedAddresses").at(0)["result"], "failed");
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, eng::Log::Level::Warning);
}

// The real spawner: a program found on the PATH starts; one that is not there, or none, is a
// failure, not a success.
TEST(ProcessSpawner, ReportsWhetherTheProgramStarted) {
    eng::ProcessSpawner spawner;
    EXPECT_TRUE(spawner.spawn({"true"}));
    EXPECT_FALSE(spawner.spawn({"no-such-program-anywhere-1d8f"}));
    EXPECT_FALSE(spawner.spawn({}));
}

} // namespace

// A file the game holds open without close-on-exec (as a library may open a font) does not reach
// the started program.
TEST(ProcessSpawner, TheChildGetsNoneOfTheGamesOpenFiles) {
    test::TempDir tmp("spawn");
    // Opened without O_CLOEXEC, so a plain fork and exec would pass it on. Descriptors 0 to 2 are
    // the standard streams, hence the check for 3 or more.
    int held = ::open((tmp / "font").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(held, 3);
    const std::string report = (tmp / "report").string();
    {
        eng::ProcessSpawner spawner;
        // The report is written under another name and then renamed, so the loop below cannot find
        // it half written.
        ASSERT_TRUE(spawner.spawn({"sh", "-c",
                                   "if [ -e /proc/self/fd/" + std::to_string(held) +
                                       " ]; then echo open; else echo closed; fi > " + report +
                                       ".part && mv " + report + ".part " + report}));
        // The report's appearance, not the return of spawn, tells that the shell has finished.
        while (!std::filesystem::exists(report))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(held);
    EXPECT_EQ(test::read_file(report), "closed\n");
}

// A long headless run of the run scene with the bot playing: the live object count and the
// memory of the program at the end stay within a stated bound of those near the start, and the
// program ends cleanly (under AddressSanitizer that includes its leak check at exit).
#include "tests/support/run_binary.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Objects the slope makes and destroys as it scrolls: the count swings by about a segment.
constexpr size_t kObjectGrowthBound = 120;
// Memory settles once every sprite and sound has been used: an hour of play grows by at most
// about 3.5 MiB from the first minute on (seeds 5, 7, 9, 11). Sixteen bytes kept for every
// frame would add 3.3 MiB or more over that hour, and cross the bound.
// AddressSanitizer holds freed memory back (hundreds of MiB) and checks for leaks at exit
// instead, so there the bound is not asked.
constexpr long kMemoryGrowthBoundKiB = 5 * 1024;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasured = false;
#else
constexpr bool kMemoryIsMeasured = true;
#endif

// The program's resident memory, once the dump file of that moment has appeared. The program
// runs on until it is told to quit, so it is still there to be measured.
long resident_kib_at(int pid, const std::filesystem::path& dump) {
    test::wait_for_file(pid, dump);
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

int soak_seconds() {
    const char* env = std::getenv("DRIFTWELL_SOAK_SECONDS");
    return env ? std::atoi(env) : 120;
}

TEST(Soak, ObjectsAndMemoryStayBoundedAndTheRunEndsClean) {
    test::TempDir dir("soak");
    const int frames = soak_seconds() * 60;
    // "Near the start": after the first minute, when every kind of object has appeared.
    const int settled = std::min(frames / 4, 3600);
    test::write_file(dir / "script.txt",
                     std::to_string(settled) + " dump " + (dir / "start.json").string() + "\n" +
                         std::to_string(frames) + " dump " + (dir / "late.json").string() + "\n");
    long start_kib = -1, late_kib = -1;
    // No frame limit: the run ends by the quit signal once the late measure is taken, the way
    // closing the window ends it.
    test::RunResult r = test::run_driftwell(
        {"--headless", "--scene", "1", "--autoplay", "--seed", "5", "--data-dir",
         (dir / "data").string(), "--script", (dir / "script.txt").string()},
        {}, [&](int pid) {
            start_kib = resident_kib_at(pid, dir / "start.json");
            late_kib = resident_kib_at(pid, dir / "late.json");
            ::kill(pid, SIGTERM);
        });
    ASSERT_EQ(r.exit_code, 0) << r.output.substr(0, 4000);
    json start = json::parse(test::read_file(dir / "start.json"));
    json late = json::parse(test::read_file(dir / "late.json"));
    const size_t start_objects = start["objects"].size(), late_objects = late["objects"].size();
    std::printf("soak of %d s of game time: objects %zu at %.0f s, %zu at %.0f s; resident "
                "memory %ld KiB, then %ld KiB\n",
                soak_seconds(), start_objects, start["time"].get<double>(), late_objects,
                late["time"].get<double>(), start_kib, late_kib);
    EXPECT_LE(late_objects, start_objects + kObjectGrowthBound);
    // The bot picks bubbles up on the way (each crash's continue brings a shield of its own, so
    // collections beyond the crashes are pickups), and a picked-up bubble is freed, not kept.
    int collected = 0, held = 0;
    for (auto& o : late["objects"]) {
        if (o["path"] == "UIManager/CollectBubble")
            collected = o["components"]["AudioSource"]["playCount"].get<int>();
        held += o["tag"] == "Bubble" && o["activeInHierarchy"] == false;
    }
    int crashes = late["platform"].contains("cameraShakes")
                      ? late["platform"]["cameraShakes"]["count"].get<int>()
                      : 0;
    EXPECT_GT(collected, crashes) << "no bubble was picked up";
    EXPECT_EQ(held, 0) << "picked-up bubbles kept";
    ASSERT_GT(start_kib, 0);
    ASSERT_GT(late_kib, 0);
    if (kMemoryIsMeasured) {
        EXPECT_LE(late_kib - start_kib, kMemoryGrowthBoundKiB);
    }
}

} // namespace

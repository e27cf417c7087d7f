#include "platform/engine/side_by_side.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Every job runs once, whatever the count; work given to do meanwhile runs once, on the calling
// thread.
TEST(SideBySide, RunsEveryJobOnceAndTheCallersOwnWorkOnIt) {
    for (size_t n : {size_t{0}, size_t{1}, size_t{3}, size_t{40}}) {
        for (bool with_meanwhile : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (with_meanwhile ? " jobs, with meanwhile" : " jobs"));
            std::vector<std::atomic<int>> runs(n);
            int meanwhile_runs = 0;
            std::thread::id caller = std::this_thread::get_id(), meanwhile_thread;
            std::function<void()> meanwhile;
            if (with_meanwhile) {
                meanwhile = [&] {
                    ++meanwhile_runs;
                    meanwhile_thread = std::this_thread::get_id();
                };
            }
            eng::run_side_by_side(
                n, [&](size_t i) { ++runs[i]; }, {}, meanwhile);
            for (size_t i = 0; i < n; ++i)
                EXPECT_EQ(runs[i], 1) << "job " << i;
            EXPECT_EQ(meanwhile_runs, with_meanwhile ? 1 : 0);
            if (with_meanwhile) {
                EXPECT_EQ(meanwhile_thread, caller);
            }
        }
    }
}

// A single job goes on while the calling thread does its own work: that work can wait for the
// job. (The wait has a bound only so that a fault fails the test instead of hanging it.)
TEST(SideBySide, ASingleJobRunsWhileTheCallerWorks) {
    std::mutex m;
    std::condition_variable cv;
    bool job_done = false, seen = false;
    eng::run_side_by_side(
        1,
        [&](size_t) {
            std::lock_guard lock(m);
            job_done = true;
            cv.notify_all();
        },
        {},
        [&] {
            std::unique_lock lock(m);
            seen = cv.wait_for(lock, std::chrono::seconds(30), [&] { return job_done; });
        });
    EXPECT_TRUE(seen);
}

} // namespace

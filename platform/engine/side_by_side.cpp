#include "platform/engine/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <system_error>
#include <thread>
#include <vector>

namespace eng {

namespace {

// Helper threads for `jobs` jobs, beside the calling one, which is itself busy at first or not.
size_t helpers_for(size_t jobs, bool caller_busy) {
#ifdef __EMSCRIPTEN__
    (void)jobs;
    (void)caller_busy;
    return 0;
#else
    constexpr size_t most = 8; // start-up work is short, and the machine may be shared
    size_t cores = std::max(1u, std::thread::hardware_concurrency());
    size_t threads = std::min({jobs, cores, most});
    return caller_busy ? threads : std::max<size_t>(1, threads) - 1;
#endif
}

} // namespace

void run_side_by_side(size_t n, const std::function<void(size_t)>& job,
                      const std::function<void()>& helper_done,
                      const std::function<void()>& meanwhile) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < n; i = next++)
            job(i);
    };
    auto help = [&] {
        work();
        if (helper_done) helper_done();
    };
    std::vector<std::thread> helpers;
    try {
        for (size_t t = 0; t < helpers_for(n, bool(meanwhile)); ++t)
            helpers.emplace_back(help);
    } catch (const std::system_error&) {
        // No thread to be had: those started, and this one, share the jobs.
    }
    if (meanwhile) meanwhile();
    work();
    for (std::thread& t : helpers)
        t.join();
}

std::vector<size_t> largest_first(const std::vector<size_t>& sizes) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
    return order;
}

} // namespace eng

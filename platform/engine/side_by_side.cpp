#include "platform/engine/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <system_error>
#include <thread>
#include <vector>

namespace eng {

namespace {

// Threads for `jobs` jobs, the calling one included.
size_t threads_for(size_t jobs) {
#ifdef __EMSCRIPTEN__
    (void)jobs;
    return 1;
#else
    constexpr size_t most = 8; // start-up work is short, and the machine may be shared
    size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max<size_t>(1, std::min({jobs, cores, most}));
#endif
}

} // namespace

void run_side_by_side(size_t n, const std::function<void(size_t)>& job,
                      const std::function<void()>& helper_done) {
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
        for (size_t t = 1; t < threads_for(n); ++t)
            helpers.emplace_back(help);
    } catch (const std::system_error&) {
        // No thread to be had: those started, and this one, share the jobs.
    }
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

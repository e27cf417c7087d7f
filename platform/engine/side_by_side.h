#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace eng {

// Runs job(0) ... job(n - 1), several at once on short-lived threads (the calling one among
// them), and returns when all are done. Jobs are taken in index order; each must touch only what
// is its own, and must not throw. `helper_done`, when given, runs last on each helper thread (to
// free what a library keeps per thread). `meanwhile`, when given, runs first on the calling
// thread (work that must stay on it, and must not throw either), which then takes jobs too; it
// has a helper more for it. In a web page a new thread starts only once the page's main thread
// is idle, so there the jobs run one after another on the calling thread, after `meanwhile`.
void run_side_by_side(size_t n, const std::function<void(size_t)>& job,
                      const std::function<void()>& helper_done = {},
                      const std::function<void()>& meanwhile = {});

// The indices of `sizes`, largest first (equal ones in index order): the order to hand out jobs of
// those sizes in, so that no thread is left with a large one at the end.
std::vector<size_t> largest_first(const std::vector<size_t>& sizes);

} // namespace eng

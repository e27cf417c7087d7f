/*
 * Runs posted jobs on one worker thread, a batch at a time. post() queues under the lock; run()
 * takes the whole queue, runs it unlocked and then publishes the batch's failures together for
 * take_errors().
 */
#include "platform/store/background_files.h"

#include <utility>

namespace eng {

BackgroundFiles::BackgroundFiles() : thread_([this] { run(); }) {}

BackgroundFiles::~BackgroundFiles() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    posted_.notify_one();
    thread_.join();
}

void BackgroundFiles::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    posted_.notify_one();
}

void BackgroundFiles::flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, because the worker empties it before running the batch; busy_
    // covers that gap.
    done_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::vector<std::string> BackgroundFiles::take_errors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

void BackgroundFiles::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        posted_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return; // stopping, with nothing left to do
        std::vector<Job> batch = std::exchange(queue_, {});
        busy_ = true;
        // Jobs run without the lock, so post() does not wait for them; their failures gather in a
        // local list until it is held again.
        lock.unlock();
        std::vector<std::string> failures;
        for (Job& job : batch)
            if (auto failure = job()) failures.push_back(std::move(*failure));
        lock.lock();
        busy_ = false;
        errors_.insert(errors_.end(), failures.begin(), failures.end());
        done_.notify_all();
    }
}

} // namespace eng

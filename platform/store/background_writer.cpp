/*
 * Runs posted jobs on one worker thread, taking them singly from the front of a queue. The lock is
 * released while a job runs, and its failure is stored before the next job starts, so
 * take_failures() can collect it while others still wait.
 */
#include "platform/store/background_writer.h"

#include <utility>

namespace eng {

BackgroundWriter::BackgroundWriter() : thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    posted_.notify_one();
    thread_.join();
}

void BackgroundWriter::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    posted_.notify_one();
}

void BackgroundWriter::wait() {
    std::unique_lock lock(mutex_);
    // The running job has already left the queue, so busy_ must be checked as well.
    ran_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

std::vector<std::string> BackgroundWriter::take_failures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        posted_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        // Tested after the wait, so a stop request still lets the queued jobs run first.
        if (jobs_.empty()) return; // stopping, with nothing left to do
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        std::optional<std::string> failure = job();
        lock.lock();
        busy_ = false;
        if (failure) failures_.push_back(std::move(*failure));
        ran_.notify_all();
    }
}

} // namespace eng

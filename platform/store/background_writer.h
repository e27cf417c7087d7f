#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// Runs disk work handed over by the main thread on a thread of its own, in the order handed over,
// so that the disk's waits (the flushes to the disk above all) never fall on a frame. A job
// returns a description of its failure, or nothing; failures wait for the main thread to collect
// them.
class BackgroundWriter {
  public:
    using Job = std::function<std::optional<std::string>()>;

    BackgroundWriter();
    ~BackgroundWriter(); // finishes every job handed over
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void post(Job job);
    // Waits until every job handed over so far has run.
    void wait();
    // The failures of the jobs that have run, each once.
    std::vector<std::string> take_failures();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable posted_;
    std::condition_variable ran_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::vector<std::string> failures_;
    std::thread thread_;
};

} // namespace eng

#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// A thread that does the file work handed to it, one job after another in the order given, so
// that no frame waits on the disk. A job returns a description of its failure, or nothing;
// failures are collected for the main thread to log.
class BackgroundFiles {
  public:
    using Job = std::function<std::optional<std::string>()>;

    BackgroundFiles();
    ~BackgroundFiles(); // finishes every job handed over
    BackgroundFiles(const BackgroundFiles&) = delete;
    BackgroundFiles& operator=(const BackgroundFiles&) = delete;

    void post(Job job);
    // Waits until every job handed over so far is done.
    void flush();
    // The failures since the previous call.
    std::vector<std::string> take_errors();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable posted_;
    std::condition_variable done_;
    std::vector<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::vector<std::string> errors_;
    std::thread thread_;
};

} // namespace eng

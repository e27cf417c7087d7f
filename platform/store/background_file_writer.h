#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// Replaces one file, whole and atomically, on a thread of its own, so the caller never waits on
// the disk. Only the latest text matters: a write asked for while an earlier one is still
// waiting takes its place, so any number of saves in a frame costs one write.
class BackgroundFileWriter {
  public:
    // `folder` is made (with its parents) before every write of `file`.
    BackgroundFileWriter(std::filesystem::path folder, std::filesystem::path file);
    ~BackgroundFileWriter(); // writes what is waiting, then stops
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    void write(std::string text);
    // Waits until everything asked so far is on the disk. True when every write since the
    // previous flush succeeded.
    bool flush();
    // The failures since the last call, described.
    std::vector<std::string> take_errors();
    // How many writes asked for are on the disk or failed; it only grows. Never waits.
    std::uint64_t settled_writes() const { return settled_count_.load(std::memory_order_acquire); }

  private:
    void run();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::optional<std::string> pending_;
    std::uint64_t asked_ = 0;   // writes asked for
    std::uint64_t settled_ = 0; // writes asked for that are on the disk or failed
    std::atomic<std::uint64_t> settled_count_ = 0; // settled_, readable without the lock
    bool failed_since_flush_ = false;
    std::vector<std::string> errors_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace eng

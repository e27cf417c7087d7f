/*
 * Keeps at most one waiting text and lets a worker thread write it out. write() replaces the
 * waiting text and counts the request; run() takes the text, writes it without the lock and marks
 * the requests it covers as settled, which is what flush() waits for. The mutex guards all the
 * state the threads share, except the atomic copy of the settled count.
 */
#include "platform/store/background_file_writer.h"

#include "platform/store/atomic_file.h"

#include <utility>

namespace eng {

// The thread starts here and uses the other members at once, so thread_ must stay the last one
// declared.
BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path folder, std::filesystem::path file)
    : folder_(std::move(folder)), file_(std::move(file)), thread_([this] { run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundFileWriter::write(std::string text) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(text);
        asked_ += 1;
    }
    wake_.notify_one();
}

bool BackgroundFileWriter::flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return settled_ == asked_; });
    // Reading the result clears it, so one failure makes only one flush return false.
    return !std::exchange(failed_since_flush_, false);
}

std::vector<std::string> BackgroundFileWriter::take_errors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

void BackgroundFileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return pending_ || stopping_; });
        if (!pending_) return; // stopping with nothing left to write
        std::string text = std::move(*pending_);
        pending_.reset();
        // Three writes before the worker wakes leave one text and asked_ at 3, so this single disk
        // write settles all three.
        std::uint64_t covers = asked_; // every write asked so far ends in this text
        lock.unlock();
        std::optional<std::string> error;
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        if (ec)
            error = "cannot create " + folder_.string() + ": " + ec.message();
        else
            error = write_file_atomically(file_, text);
        lock.lock();
        if (error) {
            failed_since_flush_ = true;
            errors_.push_back(*error);
        }
        // Not asked_, which may have grown during the disk write: with covers at 3 and asked_ now
        // 4, flush keeps waiting for the fourth.
        settled_ = covers;
        settled_count_.store(settled_, std::memory_order_release);
        done_.notify_all();
    }
}

} // namespace eng

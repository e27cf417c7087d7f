#include "platform/store/data_folder_lock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace eng {

namespace {

std::string read_holder(int fd) {
    char buffer[32];
    ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return {};
    std::string text(buffer, static_cast<size_t>(n));
    size_t digits = text.find_first_not_of("0123456789");
    return text.substr(0, digits);
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::filesystem::path file = folder / file_name;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // On a read-only folder the file left by an earlier owner still takes a lock.
    bool writable = fd_ >= 0;
    if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) return;
    // A game clearing its scratch place looks at each folder's lock for a moment: a lock held
    // for longer than a few tries is an owner's.
    bool locked = false;
    for (int attempt = 0; attempt < 3 && !locked; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        locked = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK) break;
    }
    if (!locked) {
        state_ = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
        if (state_ == State::HeldByAnother) holder_ = read_holder(fd_);
        ::close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Owned;
    if (writable) {
        std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd_, 0) == 0) {
            ssize_t ignored = ::pwrite(fd_, pid.data(), pid.size(), 0);
            (void)ignored; // the id is for messages only
        }
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path scratch_place(const std::filesystem::path& data_dir) {
    return data_dir / "scratch";
}

void remove_abandoned_scratch(const std::filesystem::path& data_dir) {
    std::error_code ec;
    std::filesystem::path place = scratch_place(data_dir);
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(place, ec))) return;
    for (auto& entry : std::filesystem::directory_iterator(place, ec)) {
        std::error_code kind;
        if (!entry.is_directory(kind) || entry.is_symlink(kind)) continue;
        bool in_use = DataFolderLock(entry.path()).state() == DataFolderLock::State::HeldByAnother;
        std::error_code ignored;
        if (!in_use) std::filesystem::remove_all(entry.path(), ignored);
    }
}

} // namespace eng

/*
 * Replaces a file through a temporary neighbour: write and sync the new text, rename it over the
 * target, then sync the folder. The order matters, since each step makes durable what the next
 * relies on. Targets that exist but are not regular files are written directly, and a directory is
 * refused. Every failure comes back as text built from errno, and a failure before or at the
 * rename removes the temporary file.
 */
#include "platform/store/atomic_file.h"

#include "platform/store/utf8_path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace eng {

namespace {

// Describes the current errno, so call it straight after the failing call, before any cleanup such
// as close or unlink can overwrite the cause.
std::string failure(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + utf8_of(path) + ": " + std::strerror(errno);
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        // A signal arrived before any byte was written; nothing is lost by trying again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write may take fewer bytes than offered: of 10 bytes with 4 accepted, the next pass
        // sends the remaining 6.
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::optional<std::string> write_and_sync(const std::filesystem::path& path,
                                          std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure("cannot create", path);
    // The data must reach the disk before the caller renames; otherwise a power cut could leave
    // the final name on incomplete content.
    bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    std::optional<std::string> error;
    if (!ok) error = failure("cannot write", path);
    // close runs whether or not the write succeeded, but its own error is reported only when there
    // is no earlier one.
    if (::close(fd) != 0 && !error) error = failure("cannot close", path);
    return error;
}

std::optional<std::string> write_in_place(const std::filesystem::path& path,
                                          std::string_view text) {
    // Opened without O_CREAT or O_TRUNC, as the target already exists, and not synced afterwards:
    // fsync fails on a pipe.
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return failure("cannot open", path);
    bool ok = write_all(fd, text);
    std::optional<std::string> error;
    if (!ok) error = failure("cannot write", path);
    if (::close(fd) != 0 && !error) error = failure("cannot close", path);
    return error;
}

// The rename itself lives in the folder's entry list; syncing the folder makes it survive a
// power cut. Some file systems refuse to sync a folder, which loses nothing already written.
void sync_folder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::optional<std::string> write_file_atomically(const std::filesystem::path& file,
                                                 std::string_view text) {
    std::error_code ec;
    std::filesystem::file_status target = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(target)) {
        // status() does not report a directory through errno, so it is set by hand for failure()
        // to describe.
        errno = EISDIR;
        return failure("cannot write", file);
    }
    // A device or a pipe cannot be replaced by renaming; it is written where it stands.
    if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target))
        return write_in_place(file, text);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    if (auto error = write_and_sync(temporary, text)) {
        ::unlink(temporary.c_str());
        return error;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        std::string error = failure("cannot replace", file);
        ::unlink(temporary.c_str());
        return error;
    }
    sync_folder(file.parent_path());
    return std::nullopt;
}

} // namespace eng

/*
 * Makes a folder under a name of its own on construction and removes it on destruction, so the
 * object must outlive every use of the files inside.
 */
#include "app/scratch_directory.h"

#include "platform/store/data_folder_lock.h"

#include <cerrno>
#include <random>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace app {

ScratchDirectory::ScratchDirectory(const std::filesystem::path& data_dir) {
    std::filesystem::path place = eng::scratch_place(data_dir);
    std::filesystem::create_directories(place);
    std::random_device device;
    // A name no other folder there has: made with mkdir, which fails on one that exists.
    for (int attempt = 0;; ++attempt) {
        path_ = place / ("replay-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
        if (::mkdir(path_.c_str(), 0700) == 0) return;
        // Only a name already taken is tried again, with a new random number, up to eleven tries
        // in all; another error throws at once.
        if (errno != EEXIST || attempt == 10)
            throw std::filesystem::filesystem_error(
                "cannot make a scratch folder", path_,
                std::error_code(errno, std::generic_category()));
    }
}

ScratchDirectory::~ScratchDirectory() {
    // With an error code remove_all reports a failed removal instead of throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace app

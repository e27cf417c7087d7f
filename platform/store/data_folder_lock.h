#pragma once

#include <filesystem>
#include <string>

namespace eng {

// One owner at a time for a data folder: a lock on the file `driftwell.lock` in it, held as long
// as this lives and let go by the system when the process ends, however it ends. The owner's
// process id is written in the file, for the message of the game that finds it taken.
class DataFolderLock {
  public:
    enum class State {
        Owned,
        HeldByAnother,
        Unavailable, // no lock can be made there (the folder is missing, read-only, a file)
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    bool owned() const { return state_ == State::Owned; }
    // The owner's process id as its lock file tells it, when another holds the folder.
    const std::string& holder() const { return holder_; }

    static constexpr const char* file_name = "driftwell.lock";

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string holder_;
};

// The folders made inside `data_dir`'s scratch place by games that are gone (a crash, a kill)
// are removed; those whose game still runs are left.
void remove_abandoned_scratch(const std::filesystem::path& data_dir);
// Where a game on `data_dir` makes its scratch folders.
std::filesystem::path scratch_place(const std::filesystem::path& data_dir);

} // namespace eng

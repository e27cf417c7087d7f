#pragma once

#include <filesystem>

namespace app {

// A fresh folder in the scratch place of a data folder, removed with everything in it when this
// goes: where a replay keeps the state it plays with, so that watching a run never touches the
// player's own records. One left behind by a crash is removed by the next game to own the data
// folder. Throws std::filesystem::filesystem_error when it cannot be made.
class ScratchDirectory {
  public:
    explicit ScratchDirectory(const std::filesystem::path& data_dir);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace app

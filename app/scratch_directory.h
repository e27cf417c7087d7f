#pragma once

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

namespace app {

// A fresh folder under the system's temporary one, removed with everything in it when this
// goes: where a replay keeps the state it plays with, so that watching a run never touches the
// player's own records.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::random_device device;
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                ("driftwell-replay-" + std::to_string(stamp) + "-" + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace app

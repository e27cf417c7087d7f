#pragma once

#include "platform/store/utf8_path.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace test {

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempDir {
  public:
    explicit TempDir(const std::string& label = "test",
                     const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = (base / ("driftwell-" + label + "-XXXXXX"));
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return root_; }
    std::filesystem::path operator/(const std::string& name) const { return root_ / name; }
    // A folder inside, named with spaces and letters outside ASCII.
    std::filesystem::path awkward() const {
        return root_ / eng::path_from_utf8("Données de jeu ☃");
    }

  private:
    std::filesystem::path root_;
};

// A folder in memory where the system has one (syncs cost nothing there), else on the disk:
// for tests that write thousands of files.
inline std::filesystem::path fast_temp_base() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace test

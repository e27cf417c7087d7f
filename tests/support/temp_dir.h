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
    explicit TempDir(const std::string& label = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("driftwell-" + label + "-XXXXXX"));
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

inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace test

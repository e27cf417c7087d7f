/*
 * Reduces a folder tree to one hash: it gathers the regular files, sorts their paths, feeds
 * relative names and contents into a running FNV-1a state and returns that as hex.
 */
#include "platform/automation/directory_digest.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace eng {

namespace {

struct Fnv1a {
    uint64_t hash = 0xcbf29ce484222325ull;
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            hash ^= c;
            hash *= 0x100000001b3ull;
        }
    }
};

} // namespace

std::string directory_digest(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no fixed order and the hash depends on order, so without the sort
    // two equal folders could differ.
    std::sort(files.begin(), files.end());
    Fnv1a fnv;
    for (const auto& file : files) {
        fnv.add(file.lexically_relative(folder).generic_string());
        // The zero byte marks where the name ends: without it a file "ab" holding "c" would hash
        // like a file "a" holding "bc".
        fnv.add(std::string_view("\0", 1));
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fnv.add(bytes);
        fnv.add(std::string_view("\0", 1));
    }
    char buffer[17];
    auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, fnv.hash, 16);
    return std::string(buffer, end);
}

} // namespace eng

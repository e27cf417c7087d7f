// Runs a fuzz target over saved inputs, without libFuzzer, so any compiler and any sanitizer
// build can replay the corpus: each argument is an input file or a folder of them.
#include "fuzz/fuzz_input.h"

#include <set>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    std::set<std::filesystem::path> inputs; // sorted, so a failure replays in the same order
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path arg = argv[i];
        if (!std::filesystem::is_directory(arg)) {
            inputs.insert(arg);
            continue;
        }
        for (auto& e : std::filesystem::directory_iterator(arg))
            if (e.is_regular_file()) inputs.insert(e.path());
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    for (const auto& input : inputs) {
        std::fprintf(stderr, "%s\n", input.c_str());
        std::string content = fuzz::read_bytes(input);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    }
    std::fprintf(stderr, "replayed %zu inputs\n", inputs.size());
    return 0;
}

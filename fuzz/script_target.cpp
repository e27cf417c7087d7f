// The input-script parser: any text is either a list of events or refused with its line.
#include "fuzz/fuzz_input.h"
#include "platform/automation/script.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        std::vector<eng::ScriptEvent> events =
            eng::parse_script(fuzz::bytes(data, size), "fuzz.txt");
        fuzz::require(std::is_sorted(events.begin(), events.end(),
                                     [](auto& a, auto& b) { return a.frame < b.frame; }),
                      "events come out in frame order");
    } catch (const eng::ScriptError& e) {
        fuzz::require(std::string_view(e.what()).find("fuzz.txt") != std::string_view::npos,
                      "a refusal names the script");
    }
    return 0;
}

// The replay reader: any text is either a replay within its limits, which the writer prints back
// as a text that reads to the same replay, or refused with its file named and no raw bytes of it.
#include "fuzz/fuzz_input.h"
#include "platform/automation/replay.h"

// Input goes through the parser, then the writer and parser again, and lastly into a script of
// events. A ReplayError on the first parse is a valid outcome, which ends the run once its message
// is checked; another kind of exception escapes as a crash. The checks on an accepted replay go
// from its own limits to the script made from it, whose frame numbers are measured against
// frame_times.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::bytes(data, size);
    eng::Replay replay;
    try {
        replay = eng::parse_replay(text, "fuzz.txt");
    } catch (const eng::ReplayError& e) {
        std::string_view message = e.what();
        fuzz::require(message.starts_with("fuzz.txt"), "a refusal names the file");
        // Starts past the file name, already checked. Printable ASCII alone passes, so a newline
        // (0x0a) or a UTF-8 byte such as 0xc3 fails.
        for (size_t i = std::string_view("fuzz.txt").size(); i < message.size(); ++i) {
            auto c = static_cast<unsigned char>(message[i]);
            fuzz::require(c >= 0x20 && c < 0x7f, "a refusal shows no raw bytes of the file");
        }
        return 0;
    }
    fuzz::require(!replay.frame_times.empty() &&
                      replay.frame_times.size() <= eng::replay_limits::max_frames,
                  "an accepted replay has frames, within the bound");
    // Zero is allowed; a NaN fails, as both comparisons are false for it.
    fuzz::require(replay.scale >= 0 && replay.scale <= eng::replay_limits::max_scale,
                  "an accepted time scale is in range");
    fuzz::require(eng::playable_screen(replay.screen), "an accepted screen is one the game plays");
    std::string printed = eng::replay_text(replay);
    std::string again;
    try {
        again = eng::replay_text(eng::parse_replay(printed, "printed.txt"));
    } catch (const eng::ReplayError&) {
        fuzz::require(false, "what the reader accepts, the writer prints readably");
    }
    // Compares the two printed texts, not the input, which may be laid out differently from what
    // the writer prints.
    fuzz::require(again == printed, "what the reader accepts, the writer prints back the same");
    std::vector<eng::ScriptEvent> script = eng::replay_script(replay);
    // Frames count from 0, so with three frame times the inputs lie on frames 0 to 2 and Quit on
    // 3.
    fuzz::require(script.back().verb == eng::ScriptEvent::Verb::Quit &&
                      script.back().frame == replay.frame_times.size(),
                  "the replay ends with its own last frame");
    // Leaves out the final Quit checked above. Adding 1 to i, instead of taking 1 from the
    // unsigned size, avoids wrapping round at zero.
    for (size_t i = 0; i + 1 < script.size(); ++i) {
        eng::ScriptEvent::Verb v = script[i].verb;
        fuzz::require(v != eng::ScriptEvent::Verb::Dump &&
                          v != eng::ScriptEvent::Verb::Screenshot &&
                          v != eng::ScriptEvent::Verb::Quit,
                      "a replay holds no verb that writes files or ends the run");
        fuzz::require(script[i].frame < replay.frame_times.size(), "inputs fall within the frames");
    }
    return 0;
}

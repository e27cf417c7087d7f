#pragma once

#include "platform/engine/input.h"
#include "platform/engine/math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

// One line of an input script: `FRAME VERB [ARGS]`, applied at the start of that frame.
struct ScriptEvent {
    enum class Verb {
        Press,
        Release,
        Tap,
        Move, // the pointer moves to X Y (a release lands where the pointer is)
        Key,
        KeyDown, // the tap key held from now
        KeyUp,
        Unfocus, // the window lost the focus
        Dialog,
        Dump,
        Screenshot,
        Quit
    };
    uint64_t frame = 0;
    Verb verb = Verb::Press;
    std::optional<Vec2> point; // press/tap at screen pixels
    std::string target; // press/tap at an object (name or path); dialog label; file; key name
    Key key = Key::Tap; // key: the one pressed, released on the next frame when it is Tap
    std::string where;  // "FILE:LINE", for messages
};

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a script; a bad line is refused with its line number. Events come out in frame order
// (lines of the same frame keep their order).
std::vector<ScriptEvent> parse_script(std::string_view text, std::string_view file_label);
std::vector<ScriptEvent> load_script(const std::filesystem::path& file);

} // namespace eng

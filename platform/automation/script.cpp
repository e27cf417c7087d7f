/*
 * Turns script text into events sorted by frame. load_script() reads a file whole and passes it to
 * parse_script(), which cuts comments, splits each line into words and has parse_line() check them
 * and fill in one event. The first malformed line ends the parse with a ScriptError that names the
 * file label and line, so a caller gets the whole script or nothing.
 */
#include "platform/automation/script.h"

#include "platform/engine/float_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <type_traits>

namespace eng {

namespace {

// Words and the rest of a line are told apart by the same blanks.
constexpr const char* blanks = " \t\n\v\f\r";

std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> words;
    for (size_t start = line.find_first_not_of(blanks); start != std::string_view::npos;) {
        // The last word has no blank after it; the min turns npos into the line's end.
        size_t end = std::min(line.find_first_of(blanks, start), line.size());
        words.emplace_back(line.substr(start, end - start));
        start = line.find_first_not_of(blanks, end);
    }
    return words;
}

// The whole word must be the number: "12" is read, while "12x" stops early and gives nothing, as
// does a value too large for T.
template <class T> std::optional<T> number(const std::string& s) {
    T value{};
    std::from_chars_result read;
    if constexpr (std::is_same_v<T, float>)
        read = float_from_chars(s.data(), s.data() + s.size(), value);
    else
        read = std::from_chars(s.data(), s.data() + s.size(), value);
    auto [end, err] = read;
    if (err != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// A word written as a number, whether or not it fits a float.
bool numeric(const std::string& s) {
    float value{};
    auto [end, err] = float_from_chars(s.data(), s.data() + s.size(), value);
    return end == s.data() + s.size() &&
           (err == std::errc() || err == std::errc::result_out_of_range);
}

// A screen coordinate: a number that fits, neither infinite nor NaN.
std::optional<float> coordinate(const std::string& s) {
    std::optional<float> v = number<float>(s);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// The rest of the line after the first two words, for names and files that hold blanks.
std::string rest_after_verb(std::string_view line) {
    size_t pos = 0;
    // Each pass skips blanks, then a word, so "12 press  Start game " yields "Start game", inner
    // blanks kept. A line that ends early leaves pos at npos, which the searches pass along, and
    // the result is empty.
    for (int word = 0; word < 2 && pos != std::string_view::npos; ++word) {
        pos = line.find_first_not_of(blanks, pos);
        pos = line.find_first_of(blanks, pos);
    }
    pos = line.find_first_not_of(blanks, pos);
    if (pos == std::string_view::npos) return "";
    std::string_view rest = line.substr(pos);
    return std::string(rest.substr(0, rest.find_last_not_of(blanks) + 1));
}

// The key names a script may press, and the key each stands for.
std::optional<Key> key_named(const std::string& name) {
    if (name == "space" || name == "a") return Key::Tap;
    if (name == "escape" || name == "b") return Key::Back;
    if (name == "enter") return Key::Enter;
    if (name == "next") return Key::Next;
    if (name == "previous") return Key::Previous;
    return std::nullopt;
}

// Needs `w` to be the words of `line` and not empty, since w[0] is read unchecked. The line itself
// is passed too, because names with blanks are taken from it and not from the words.
ScriptEvent parse_line(std::string_view line, const std::vector<std::string>& w, int line_no,
                       const std::string& where) {
    ScriptEvent e;
    e.where = where + ":" + std::to_string(line_no);
    auto fail = [&](const std::string& why) { return ScriptError(e.where + ": " + why); };
    auto frame = number<uint64_t>(w[0]);
    if (!frame) throw fail("expected a frame number first, got '" + w[0] + "'");
    e.frame = *frame;
    if (w.size() < 2) throw fail("expected a verb after the frame number");
    const std::string& verb = w[1];
    std::string rest = rest_after_verb(line);
    if (verb == "press" || verb == "tap") {
        e.verb = verb == "press" ? ScriptEvent::Verb::Press : ScriptEvent::Verb::Tap;
        // A numeric first argument settles that a point is meant, so a mistake such as "5 press 10
        // door" is an error and not a search for an object called "10 door". A number too large
        // for a float still counts as numeric here and is then refused as a coordinate. With no
        // argument, neither point nor target is set.
        if (w.size() > 2 && numeric(w[2])) {
            if (w.size() != 4 || !numeric(w[3]))
                throw fail(verb + " takes X Y, an object name, or nothing");
            if (!coordinate(w[2]) || !coordinate(w[3]))
                throw fail(verb + " takes finite screen coordinates, got '" + w[2] + " " + w[3] +
                           "'");
            e.point = Vec2{*coordinate(w[2]), *coordinate(w[3])};
        } else if (w.size() > 2) {
            e.target = rest;
        }
    } else if (verb == "move") {
        if (w.size() != 4 || !coordinate(w[2]) || !coordinate(w[3]))
            throw fail("move takes finite screen coordinates X Y");
        e.verb = ScriptEvent::Verb::Move;
        e.point = Vec2{*coordinate(w[2]), *coordinate(w[3])};
    } else if (verb == "release" || verb == "quit" || verb == "unfocus") {
        if (w.size() != 2) throw fail(verb + " takes no arguments");
        e.verb = verb == "release" ? ScriptEvent::Verb::Release
                 : verb == "quit"  ? ScriptEvent::Verb::Quit
                                   : ScriptEvent::Verb::Unfocus;
    } else if (verb == "keydown" || verb == "keyup") {
        // An unknown name gives an empty optional, which also differs from Key::Tap, so one
        // comparison refuses both unknown and other keys.
        if (w.size() != 3 || key_named(w[2]) != Key::Tap) throw fail(verb + " takes space or a");
        e.verb = verb == "keydown" ? ScriptEvent::Verb::KeyDown : ScriptEvent::Verb::KeyUp;
        e.target = w[2];
    } else if (verb == "key") {
        std::optional<Key> key = w.size() == 3 ? key_named(w[2]) : std::nullopt;
        if (!key) throw fail("key takes one of space, escape, enter, a, b");
        e.verb = ScriptEvent::Verb::Key;
        e.key = *key;
        e.target = w[2];
    } else if (verb == "dialog" || verb == "dump" || verb == "screenshot") {
        // The rest of the line is one argument, so a label or file name may hold blanks without
        // quoting.
        if (rest.empty())
            throw fail(verb + (verb == "dialog" ? " takes a button label or 'cancel'"
                                                : " takes a file name"));
        e.verb = verb == "dialog" ? ScriptEvent::Verb::Dialog
                 : verb == "dump" ? ScriptEvent::Verb::Dump
                                  : ScriptEvent::Verb::Screenshot;
        e.target = rest;
    } else {
        throw fail("unknown verb '" + verb +
                   "' (press, release, tap, move, key, keydown, keyup, unfocus, dialog, dump, "
                   "screenshot, quit)");
    }
    return e;
}

} // namespace

std::vector<ScriptEvent> parse_script(std::string_view text, std::string_view file_label) {
    std::vector<ScriptEvent> events;
    std::string where(file_label);
    std::istringstream in{std::string(text)};
    int line_no = 0;
    // Only the newline is removed here; a carriage return before it counts as a blank and drops
    // out with the others.
    for (std::string line; std::getline(in, line);) {
        ++line_no;
        // The cut is made before the words are split, so no name or label can contain a '#'. Lines
        // left empty are skipped but already counted, which keeps the numbers in errors true to
        // the file.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        auto w = words_of(line);
        if (w.empty()) continue;
        events.push_back(parse_line(line, w, line_no, where));
    }
    // Lines may be written in any frame order. Stability keeps events of one frame as written: "10
    // tap", "5 press", "5 release" becomes press, release, tap, and the press still precedes its
    // release.
    std::stable_sort(events.begin(), events.end(),
                     [](auto& a, auto& b) { return a.frame < b.frame; });
    return events;
}

std::vector<ScriptEvent> load_script(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parse_script(text.str(), file.string());
}

} // namespace eng

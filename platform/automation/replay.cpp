/*
 * Writes a recorded run as text, reads it back and turns it into the script that plays it. A file
 * goes through read_replay_file for its bytes, parse_replay for a checked Replay and replay_script
 * for the events; replay_text goes the other way. Inputs stay in the Replay as lines of canonical
 * text, and read_event is the one reader of their grammar, used both when parsing and when making
 * the script. Refusals are thrown as ReplayError, and parse_replay returns only after checks that
 * span the whole text.
 */
#include "platform/automation/replay.h"

#include "platform/engine/float_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

// Starts with '#', so parse_replay drops it as a comment. What marks a text as a replay is the
// "replay" line with its version.
constexpr std::string_view first_line = "# Driftwell replay: driftwell --replay FILE plays it";
constexpr int format_version = 1;
constexpr const char* blanks = " \t\r";

template <class T> std::string shortest(T value) {
    char buffer[64];
    auto [end, err] = float_to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// True only when the whole word was used, so "12x" is refused. The base matters to whole numbers
// alone. `out` may already be written when trailing characters cause the refusal, so callers test
// the result before relying on it.
template <class T> bool read_number(const std::string& s, T& out, int base = 10) {
    const char* end = s.data() + s.size();
    std::from_chars_result r;
    if constexpr (std::is_integral_v<T>)
        r = std::from_chars(s.data(), end, out, base);
    else
        r = float_from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Both ends are allowed; NaN and the infinities are not.
template <class T> bool in_range(T v, T low, T high) {
    return std::isfinite(v) && v >= low && v <= high;
}

std::string hex(uint64_t v) {
    // 64 bits need at most 16 hex digits. There is no prefix and no padding, and parse_replay
    // reads the digits back in base 16.
    char buffer[17];
    auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, v, 16);
    return std::string(buffer, end);
}

std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> words;
    for (size_t start = line.find_first_not_of(blanks); start != std::string_view::npos;) {
        // min turns "no further blank" into the end of the line; the next search then starts at
        // the end, finds nothing and stops the loop. With '\r' among the blanks, lines ending in
        // CR LF split like the others.
        size_t end = std::min(line.find_first_of(blanks, start), line.size());
        words.emplace_back(line.substr(start, end - start));
        start = line.find_first_not_of(blanks, end);
    }
    return words;
}

// A word of the file as it may be shown in a message: what is not plain printable text (a
// terminal's escape codes, say) is written as \xNN, and a long word is cut.
std::string shown(std::string_view word) {
    std::string out;
    // Taken as unsigned so that a byte from 0x80 up prints as two hex digits instead of a
    // sign-extended number. An escape byte, 0x1b, comes out as the four characters \x1b, which
    // with the terminator fill the buffer of five.
    for (unsigned char c : word.substr(0, replay_limits::max_word)) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (word.size() > replay_limits::max_word) out += "...";
    return out;
}

// Lowercase letters, digits and dashes: a mode, which names a file.
bool plain_word(const std::string& w) {
    return !w.empty() && w.size() <= replay_limits::max_word &&
           std::all_of(w.begin(), w.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
           });
}

bool hex_word(const std::string& w) {
    // The word is kept as text and not turned into a number, so its length is bounded by max_word
    // and not by the 16 digits of a 64-bit value. Capitals are refused.
    return !w.empty() && w.size() <= replay_limits::max_word &&
           std::all_of(w.begin(), w.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A stored preference's name: letters, digits and the few marks the game's names use.
bool pref_name(const std::string& w) {
    return !w.empty() && w.size() <= replay_limits::max_word &&
           std::all_of(w.begin(), w.end(), [](char c) {
               // isalnum is undefined for negative values other than EOF, and a plain char may be
               // negative, hence the cast.
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' ||
                      c == '-';
           });
}

// A dialog button's label: printable text, single spaces between its words.
bool label_text(const std::string& s) {
    return !s.empty() && s.size() <= replay_limits::max_word && s.front() != ' ' &&
           s.back() != ' ' && s.find("  ") == std::string::npos &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

std::optional<float> coordinate(const std::string& s) {
    // An unreadable number and one out of range give the same empty answer, so the caller has one
    // message for both.
    float v = 0;
    if (!read_number(s, v) ||
        !in_range(v, -replay_limits::max_coordinate, replay_limits::max_coordinate))
        return std::nullopt;
    return v;
}

// The keys a recording names after `key`: the ones the recorder writes that way.
std::optional<Key> recorded_key(const std::string& name) {
    if (name == "escape") return Key::Back;
    if (name == "enter") return Key::Enter;
    if (name == "next") return Key::Next;
    if (name == "previous") return Key::Previous;
    return std::nullopt;
}

// One input line of a replay, as the recorder writes it: the frame, then press X Y, move X Y,
// release, keydown space, keyup space, key escape, enter, next or previous, unfocus or dialog
// LABEL. The event
// comes back with its canonical text. Throws the reason, without the line's place.
struct ReadEvent {
    ScriptEvent event;
    std::string text;
};

// Runs twice on the way from a file to the game: parse_replay keeps only the canonical text, and
// replay_script reads that text again for the event. Whatever goes into `canonical` must therefore
// be accepted here too, and a new verb needs both its event and its text.
ReadEvent read_event(std::string_view line, const std::string& where) {
    std::vector<std::string> w = words_of(line);
    if (w.empty()) throw ReplayError("an empty input line");
    ReadEvent r;
    ScriptEvent& e = r.event;
    e.where = where;
    // Frames count from 0, so max_frames itself is already one too many.
    if (!read_number(w[0], e.frame) || e.frame >= replay_limits::max_frames)
        throw ReplayError("a frame number from 0 to " +
                          std::to_string(replay_limits::max_frames - 1) + " comes first, not '" +
                          shown(w[0]) + "'");
    if (w.size() < 2) throw ReplayError("a verb comes after the frame number");
    const std::string& verb = w[1];
    std::string canonical = std::to_string(e.frame) + " " + verb;
    if (verb == "press" || verb == "move") {
        // The word count is tested before w[2] and w[3] are touched; a wrong count leaves x and y
        // empty and falls into the same error as a bad number.
        std::optional<float> x = w.size() == 4 ? coordinate(w[2]) : std::nullopt;
        std::optional<float> y = w.size() == 4 ? coordinate(w[3]) : std::nullopt;
        if (!x || !y)
            throw ReplayError(verb + " takes screen coordinates X Y, each within " +
                              exact_text(replay_limits::max_coordinate) + " of 0");
        e.verb = verb == "press" ? ScriptEvent::Verb::Press : ScriptEvent::Verb::Move;
        e.point = Vec2{*x, *y};
        // Written from the parsed value and not copied from the line, so different spellings of
        // one number, such as 1.50 and 1.5, end as the same text.
        canonical += " " + exact_text(*x) + " " + exact_text(*y);
    } else if (verb == "release" || verb == "unfocus") {
        if (w.size() != 2) throw ReplayError(verb + " takes nothing after it");
        e.verb = verb == "release" ? ScriptEvent::Verb::Release : ScriptEvent::Verb::Unfocus;
    } else if (verb == "keydown" || verb == "keyup") {
        if (w.size() != 3 || w[2] != "space") throw ReplayError(verb + " takes space");
        e.verb = verb == "keydown" ? ScriptEvent::Verb::KeyDown : ScriptEvent::Verb::KeyUp;
        e.target = w[2];
        canonical += " space";
    } else if (verb == "key") {
        std::optional<Key> key = w.size() == 3 ? recorded_key(w[2]) : std::nullopt;
        if (!key) throw ReplayError("key takes escape, enter, next or previous");
        e.verb = ScriptEvent::Verb::Key;
        e.key = *key;
        e.target = w[2];
        canonical += " " + w[2];
    } else if (verb == "dialog") {
        // The label is the rest of the line: the words after the verb, as they stand.
        size_t at = line.find("dialog") + std::string_view("dialog").size();
        // The first "dialog" in the line is the verb, since only a frame number stands before it.
        // Working on the line and not on `w` keeps the spacing inside the label: "12 dialog Play
        // again" gives "Play again".
        std::string_view rest = line.substr(at);
        size_t first = rest.find_first_not_of(blanks);
        std::string label;
        if (first != std::string_view::npos) {
            rest = rest.substr(first);
            // find_last_not_of gives an index and the + 1 makes it a length, which cuts trailing
            // blanks and a carriage return. It cannot come back empty-handed, because a character
            // that is not blank was just found.
            label = std::string(rest.substr(0, rest.find_last_not_of(blanks) + 1));
        }
        if (!label_text(label))
            throw ReplayError("dialog takes a button label of plain text, up to " +
                              std::to_string(replay_limits::max_word) + " characters");
        e.verb = ScriptEvent::Verb::Dialog;
        e.target = label;
        canonical += " " + label;
    } else {
        throw ReplayError("'" + shown(verb) +
                          "' is not an input a replay holds (press, move, release, keydown, "
                          "keyup, key, unfocus, dialog)");
    }
    r.text = std::move(canonical);
    return r;
}

void write_frame_times(std::ostringstream& out, const std::vector<float>& times) {
    // Runs of equal times on one line: a fixed-step run is a single line.
    for (size_t i = 0; i < times.size();) {
        // For times 0.5, 0.5, 0.25 the first pass stops at j = 2 and writes "dt 0.5 2"; the second
        // writes "dt 0.25 1". parse_replay expands the counts again.
        size_t j = i;
        while (j < times.size() && times[j] == times[i])
            ++j;
        out << "dt " << exact_text(times[i]) << ' ' << (j - i) << '\n';
        i = j;
    }
}

} // namespace

std::string read_replay_file(const std::filesystem::path& file) {
    std::string name = file.string();
    // Without O_NONBLOCK, opening a named pipe that has no writer would wait here, before the
    // check for a regular file could refuse it. O_NOCTTY keeps a terminal opened by mistake from
    // becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs started
    // later.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw ReplayError(name + ": cannot be read: " + std::strerror(errno));
    // Closes the descriptor on every way out from here on, the throws included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the open descriptor and not the path, so the file examined is the file read even
    // if the name is given to another in between.
    if (::fstat(fd, &st) != 0)
        throw ReplayError(name + ": cannot be read: " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw ReplayError(name + ": not a regular file");
    auto too_large = [&] {
        return ReplayError(name + ": larger than a replay can be (" +
                           std::to_string(replay_limits::max_file_bytes) + " bytes)");
    };
    // The size is tested before the reserve, so the memory set aside is bounded by max_file_bytes.
    if (static_cast<uint64_t>(st.st_size) > replay_limits::max_file_bytes) throw too_large();
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal that arrives before any data makes read fail with EINTR; nothing was lost, so
        // the read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw ReplayError(name + ": cannot be read: " + std::strerror(errno));
        if (got == 0) break;
        // It may have grown since it was measured.
        if (text.size() + static_cast<size_t>(got) > replay_limits::max_file_bytes)
            throw too_large();
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

std::string exact_text(float value) {
    return shortest(value);
}

std::string exact_text(double value) {
    return shortest(value);
}

bool better_run(const ReplayResult& a, const ReplayResult& b) {
    // Distance decides and stars only break a tie: 500 with 2 stars beats 499 with 9. Two equal
    // results are not better than each other, so an equal run does not count as an improvement.
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.stars > b.stars;
}

// Each line written here needs its matching branch in parse_replay, with the words in the same
// order. Events go out as they stand, since they are already canonical text.
std::string replay_text(const Replay& r) {
    std::ostringstream out;
    out << first_line << '\n';
    out << "replay " << format_version << '\n';
    out << "scenes " << r.scenes << '\n';
    out << "seed " << hex(r.seed.a) << ' ' << hex(r.seed.b) << '\n';
    out << "mode " << r.mode << '\n';
    out << "clock " << exact_text(r.clock) << ' ' << exact_text(r.real_clock) << ' '
        << exact_text(r.scale) << '\n';
    out << "screen " << r.screen.width << ' ' << r.screen.height << '\n';
    out << "result " << r.result.distance << ' ' << r.result.stars << '\n';
    // Only when so: a run begun with the program keeps the text it always had.
    if (r.loaded_in_frame) out << "loaded in-frame\n";
    for (auto& [key, value] : r.prefs)
        out << "pref " << key << ' ' << value << '\n';
    write_frame_times(out, r.frame_times);
    for (const std::string& e : r.events)
        out << e << '\n';
    return out.str();
}

// Cuts each line at '#', splits it into words and picks a branch by the first one: a digit means
// an input, anything else must be a known key. Apart from the inputs, which must follow frame
// order, lines may come in any order, so checks that compare lines with each other wait until the
// loop is done.
Replay parse_replay(std::string_view text, std::string_view file_label) {
    namespace limit = replay_limits;
    Replay r;
    std::string where(file_label);
    std::istringstream in{std::string(text)};
    // The header lines a replay holds once each; a recording writes them all.
    std::vector<std::string> seen;
    uint64_t last_event_frame = 0;
    int line_no = 0;
    for (std::string line; std::getline(in, line);) {
        ++line_no;
        // Only builds the error; the throw stays with the caller. It captures line_no by reference
        // but is made anew for each line, after the count has gone up.
        auto fail = [&](const std::string& why) {
            return ReplayError(where + ":" + std::to_string(line_no) + ": " + why);
        };
        // With no '#' in the line, find gives npos and substr takes all of it. Blank and comment
        // lines are skipped below but have already been counted, so messages match the line
        // numbers an editor shows.
        std::string code = line.substr(0, line.find('#'));
        std::vector<std::string> w = words_of(code);
        if (w.empty()) continue;
        const std::string& key = w[0];
        if (std::isdigit(static_cast<unsigned char>(key[0]))) {
            ReadEvent e;
            try {
                e = read_event(code, where + ":" + std::to_string(line_no));
            } catch (const ReplayError& why) {
                throw fail(why.what());
            }
            // Equal frames pass, because several inputs may fall in one frame: 10, 10, 12 is
            // accepted, 12, 10 is not.
            if (e.event.frame < last_event_frame)
                throw fail("frame " + std::to_string(e.event.frame) + " comes after frame " +
                           std::to_string(last_event_frame));
            last_event_frame = e.event.frame;
            // The parsed event is dropped and only its text is kept; replay_script makes the event
            // again.
            r.events.push_back(std::move(e.text));
            continue;
        }
        // "pref" and "dt" are left out because they may repeat; a preference is checked for a
        // second line of the same name in its own branch. A new key meant to appear once has to be
        // added here.
        bool header = key == "replay" || key == "scenes" || key == "seed" || key == "mode" ||
                      key == "clock" || key == "result" || key == "screen" || key == "loaded";
        if (header && std::find(seen.begin(), seen.end(), key) != seen.end())
            throw fail("a second '" + key + "' line");
        if (header) seen.push_back(key);
        // A branch clears this when the words cannot be read, which ends in the common "malformed"
        // message below. Words that read well but hold a refused value throw a message of their
        // own.
        bool ok = true;
        if (key == "replay") {
            int version = 0;
            ok = w.size() == 2 && read_number(w[1], version);
            if (ok && version != format_version)
                throw fail("replay format " + shown(w[1]) + " is not one this game can play");
        } else if (key == "scenes") {
            ok = w.size() == 2 && hex_word(w[1]);
            if (ok) r.scenes = w[1];
        } else if (key == "seed") {
            ok =
                w.size() == 3 && read_number(w[1], r.seed.a, 16) && read_number(w[2], r.seed.b, 16);
        } else if (key == "mode") {
            ok = w.size() == 2 && plain_word(w[1]);
            if (ok) r.mode = w[1];
        } else if (key == "clock") {
            ok = w.size() == 4 && read_number(w[1], r.clock) && read_number(w[2], r.real_clock) &&
                 read_number(w[3], r.scale);
            // Reached only when all three numbers were read, so the message about ranges is not
            // given for a word that is no number at all.
            if (ok && !(in_range(r.clock, 0.0, limit::max_clock) &&
                        in_range(r.real_clock, 0.0, limit::max_clock) &&
                        in_range(r.scale, 0.0f, limit::max_scale)))
                throw fail("the clocks run from 0 to " + exact_text(limit::max_clock) +
                           " seconds and the time scale from 0 to " + exact_text(limit::max_scale));
        } else if (key == "screen") {
            ok = w.size() == 3 && read_number(w[1], r.screen.width) &&
                 read_number(w[2], r.screen.height);
            if (ok && !playable_screen(r.screen))
                throw fail("the screen is 540 wide and 960 to " + std::to_string(tallest_portrait) +
                           " high, or 960 x 540, not " + shown(w[1]) + " x " + shown(w[2]));
        } else if (key == "result") {
            ok = w.size() == 3 && read_number(w[1], r.result.distance) &&
                 read_number(w[2], r.result.stars) && r.result.distance >= 0 && r.result.stars >= 0;
        } else if (key == "loaded") {
            // "in-frame" is the one word accepted. A run without this line leaves the flag as
            // Replay sets it.
            ok = w.size() == 2 && w[1] == "in-frame";
            r.loaded_in_frame = ok;
        } else if (key == "pref") {
            int value = 0;
            ok = w.size() == 3 && pref_name(w[1]) && read_number(w[2], value);
            if (ok && std::any_of(r.prefs.begin(), r.prefs.end(),
                                  [&](auto& p) { return p.first == w[1]; }))
                throw fail("a second 'pref " + w[1] + "' line");
            if (ok) r.prefs.emplace_back(w[1], value);
        } else if (key == "dt") {
            float dt = 0;
            uint64_t count = 0;
            // in_range lets 0 through, so a frame of no length is refused by the separate dt > 0.
            ok = w.size() == 3 && read_number(w[1], dt) && read_number(w[2], count) &&
                 in_range(dt, 0.0f, limit::max_frame_time) && dt > 0 && count > 0;
            // Counted before anything is made of it.
            if (ok && count > limit::max_frames - r.frame_times.size())
                throw fail("more than " + std::to_string(limit::max_frames) +
                           " frames, more than a replay may hold");
            // The check above subtracts from the limit because adding a huge count to the size
            // could wrap round. As it holds for each line, frame_times never grows past max_frames
            // and the subtraction cannot go below zero.
            if (ok) r.frame_times.insert(r.frame_times.end(), static_cast<size_t>(count), dt);
        } else {
            throw fail("unknown line '" + shown(key) + "'");
        }
        if (!ok) throw fail("a malformed '" + key + "' line");
    }
    // Looked up after the loop, so the "replay" line need not come first.
    if (std::find(seen.begin(), seen.end(), "replay") == seen.end())
        throw ReplayError(where + ": not a Driftwell replay");
    // "screen" and "loaded" are not in this list: a replay without them is accepted.
    for (const char* needed : {"scenes", "seed", "mode", "clock", "result"})
        if (std::find(seen.begin(), seen.end(), needed) == seen.end())
            throw ReplayError(where + ": has no '" + needed + "' line");
    if (r.frame_times.empty()) throw ReplayError(where + ": holds no frames");
    // Inputs never go back in frames, so testing the last one covers them all. Three frames are
    // numbered 0 to 2, so an input at frame 3 is refused. The test has to wait until here, since
    // "dt" lines may follow the inputs.
    if (!r.events.empty() && last_event_frame >= r.frame_times.size())
        throw ReplayError(where + ": an input at frame " + std::to_string(last_event_frame) +
                          ", past its " + std::to_string(r.frame_times.size()) + " frames");
    return r;
}

Replay load_replay(const std::filesystem::path& file) {
    return parse_replay(read_replay_file(file), file.string());
}

// Gives one script event per kept line plus a closing quit. The lines are checked again by
// read_event, so a Replay that did not come from parse_replay is held to the same grammar.
std::vector<ScriptEvent> replay_script(const Replay& replay) {
    std::vector<ScriptEvent> script;
    script.reserve(replay.events.size() + 1);
    for (size_t i = 0; i < replay.events.size(); ++i) {
        const std::string& e = replay.events[i];
        try {
            // Placed as the lines of a script holding the events alone.
            script.push_back(read_event(e, "replay:" + std::to_string(i + 1)).event);
        } catch (const ReplayError& why) {
            throw ReplayError("replay: " + e + ": " + why.what());
        }
    }
    // Stable, so inputs of one frame keep their order; a press and a release swapped within a
    // frame would play differently. Events from parse_replay are sorted already, and the sort
    // serves a Replay filled in some other way.
    std::stable_sort(script.begin(), script.end(),
                     [](auto& a, auto& b) { return a.frame < b.frame; });
    ScriptEvent quit;
    // The number of frames is one past the last index: with 3 frames, 0 to 2 are played and the
    // quit is placed at 3. It is added after the sort, so it stays last in the script.
    quit.frame = replay.frame_times.size();
    quit.verb = ScriptEvent::Verb::Quit;
    quit.where = "replay";
    script.push_back(quit);
    return script;
}

} // namespace eng

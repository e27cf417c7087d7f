/*
 * Writes a recorded run as lines of text and reads it back. Writing gives the header values
 * keyword lines, packs equal frame times together and copies the events unchanged. Reading tells
 * lines apart by their first word, where a leading digit means an event, and throws ReplayError on
 * a line it does not know. Loading also runs the events through the script parser, so a bad one is
 * found then and not when the run is played.
 */
#include "platform/automation/replay.h"

#include "platform/engine/float_text.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// Starts with '#', so the parser drops it as a comment; the line that identifies the format is the
// "replay" one.
constexpr std::string_view first_line = "# Driftwell replay: driftwell --replay FILE plays it";
constexpr int format_version = 1;

// Kept generic so that a float is written as a float: 0.1f gives "0.1", where widening it to
// double first would give a long tail of digits.
template <class T> std::string shortest(T value) {
    char buffer[64];
    auto [end, err] = float_to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// Succeeds when the whole word is a number: "12x" stops short of the end and fails, as does a
// value too large for T.
template <class T> bool read_number(const std::string& s, T& out, int base = 10) {
    const char* end = s.data() + s.size();
    std::from_chars_result r;
    if constexpr (std::is_integral_v<T>)
        r = std::from_chars(s.data(), end, out, base);
    else
        r = float_from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

std::string hex(uint64_t v) {
    char buffer[17];
    auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, v, 16);
    return std::string(buffer, end);
}

std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Times 0.5, 0.5, 0.25 become "dt 0.5 2" and "dt 0.25 1". Equality is exact, so grouping alters no
// frame's time.
void write_frame_times(std::ostringstream& out, const std::vector<float>& times) {
    // Runs of equal times on one line: a fixed-step run is a single line.
    for (size_t i = 0; i < times.size();) {
        size_t j = i;
        while (j < times.size() && times[j] == times[i])
            ++j;
        out << "dt " << exact_text(times[i]) << ' ' << (j - i) << '\n';
        i = j;
    }
}

} // namespace

std::string exact_text(float value) {
    return shortest(value);
}

std::string exact_text(double value) {
    return shortest(value);
}

// A strict comparison: for equal results it is false both ways round, so a tie does not count as
// better.
bool better_run(const ReplayResult& a, const ReplayResult& b) {
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.stars > b.stars;
}

std::string replay_text(const Replay& r) {
    std::ostringstream out;
    out << first_line << '\n';
    out << "replay " << format_version << '\n';
    out << "scenes " << r.scenes << '\n';
    out << "seed " << hex(r.seed.a) << ' ' << hex(r.seed.b) << '\n';
    out << "mode " << r.mode << '\n';
    out << "clock " << exact_text(r.clock) << ' ' << exact_text(r.real_clock) << ' '
        << exact_text(r.scale) << '\n';
    out << "result " << r.result.distance << ' ' << r.result.stars << '\n';
    for (auto& [key, value] : r.prefs)
        out << "pref " << key << ' ' << value << '\n';
    write_frame_times(out, r.frame_times);
    for (const std::string& e : r.events)
        out << e << '\n';
    return out.str();
}

Replay parse_replay(std::string_view text, std::string_view file_label) {
    Replay r;
    std::string where(file_label);
    std::istringstream in{std::string(text)};
    std::string script; // the event lines, at their own line numbers
    bool versioned = false;
    int line_no = 0;
    for (std::string line; std::getline(in, line); script += '\n') {
        ++line_no;
        auto fail = [&](const std::string& why) {
            return ReplayError(where + ":" + std::to_string(line_no) + ": " + why);
        };
        std::string code = line.substr(0, line.find('#'));
        std::vector<std::string> w = words_of(code);
        if (w.empty()) continue;
        const std::string& key = w[0];
        bool ok = true;
        // The cast matters: isdigit is undefined for negative values, which a plain char can hold
        // for bytes above 127.
        if (!w[0].empty() && std::isdigit(static_cast<unsigned char>(w[0][0]))) {
            script += code;
            r.events.push_back(code);
        } else if (key == "replay") {
            int version = 0;
            ok = w.size() == 2 && read_number(w[1], version);
            if (ok && version != format_version)
                throw fail("replay format " + w[1] + " is not one this game can play");
            versioned = true;
        } else if (key == "scenes") {
            ok = w.size() == 2;
            if (ok) r.scenes = w[1];
        } else if (key == "seed") {
            ok =
                w.size() == 3 && read_number(w[1], r.seed.a, 16) && read_number(w[2], r.seed.b, 16);
        } else if (key == "mode") {
            ok = w.size() == 2;
            if (ok) r.mode = w[1];
        } else if (key == "clock") {
            ok = w.size() == 4 && read_number(w[1], r.clock) && read_number(w[2], r.real_clock) &&
                 read_number(w[3], r.scale);
        } else if (key == "result") {
            ok = w.size() == 3 && read_number(w[1], r.result.distance) &&
                 read_number(w[2], r.result.stars);
        } else if (key == "pref") {
            int value = 0;
            ok = w.size() == 3 && read_number(w[2], value);
            if (ok) r.prefs.emplace_back(w[1], value);
        } else if (key == "dt") {
            float dt = 0;
            size_t count = 0;
            // Both must be above zero; the comparison also turns away a NaN time, since NaN > 0 is
            // false.
            ok = w.size() == 3 && read_number(w[1], dt) && read_number(w[2], count) && dt > 0 &&
                 count > 0;
            if (ok) r.frame_times.insert(r.frame_times.end(), count, dt);
        } else {
            throw fail("unknown line '" + key + "'");
        }
        if (!ok) throw fail("a malformed '" + key + "' line");
    }
    // The "replay" line may stand anywhere but must be there, and so must at least one frame.
    // Other header lines may be absent, leaving their fields at the defaults.
    if (!versioned) throw ReplayError(where + ": not a Driftwell replay");
    if (r.frame_times.empty()) throw ReplayError(where + ": holds no frames");
    // Parsed just as a check, with the result dropped. Script errors are rethrown as ReplayError
    // so that callers have one type to catch for bad replay text.
    try {
        parse_script(script, where);
    } catch (const ScriptError& e) {
        throw ReplayError(e.what());
    }
    return r;
}

Replay load_replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ReplayError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parse_replay(text.str(), file.string());
}

std::vector<ScriptEvent> replay_script(const Replay& replay) {
    std::string script;
    for (const std::string& e : replay.events)
        script += e + '\n';
    // Frame 0 is the load, so the last recorded frame's number equals the count of frame times:
    // 600 times give "600 quit". It goes last, behind any events of that same frame.
    script += std::to_string(replay.frame_times.size()) + " quit\n";
    return parse_script(script, "replay");
}

} // namespace eng

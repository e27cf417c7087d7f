/*
 * Reads a replay's header and frame times line by line without running the game, and reduces
 * replay text to one plain form. Both public functions cut lines at '\n' and split them into words
 * on spaces; the words are views into the caller's text, so nothing is copied until a fact is
 * kept. The reader gathers facts in a local struct, notes which headers it has seen, and hands the
 * facts over once the required ones are there. A refusal carries a reason and no partial facts.
 */
#include "server/replay_facts.h"

#include "platform/automation/replay.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace board {

namespace {

// Runs of spaces count as one gap, and leading or trailing spaces give no empty word. Tabs and
// '\r' are not separators and stay inside a word. The views are valid as long as the text behind
// `line`.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole of `s` has to be a number: from_chars stops at the first character it cannot use, so
// "12x" fails the `end` test, and an overflowing value fails through `error`. A "0x" prefix is
// refused too, even in base 16.
template <typename T> bool whole(std::string_view s, T& out, int base = 10) {
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return error == std::errc() && end == s.data() + s.size();
}

bool seconds(std::string_view s, double& out) {
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

ReplayReading refused(size_t line, const std::string& what) {
    return {std::nullopt, "replay line " + std::to_string(line) + ": " + what};
}

} // namespace

ReplayReading read_replay_facts(std::string_view text, const ReplayBounds& bounds) {
    ReplayFacts facts;
    bool version = false, scenes = false, seed = false, mode = false, result = false;
    size_t number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Without a final newline `end` is the text's size, so this steps past it and ends the
        // loop.
        start = end + 1;
        ++number;
        // Checked before the line is split, so an overlong line is never turned into words. A '\r'
        // still counts towards the length here.
        if (line.size() > bounds.max_line)
            return refused(number,
                           "the line is longer than " + std::to_string(bounds.max_line) + " bytes");
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        auto w = words(line);
        if (w.empty()) continue;
        if (w[0][0] >= '0' && w[0][0] <= '9') break; // the input events: the game reads those
        if (w[0] == "replay") {
            if (w.size() != 2 || w[1] != "1") return refused(number, "not a version 1 replay");
            version = true;
        } else if (w[0] == "scenes" && w.size() == 2) {
            facts.scenes = std::string(w[1]);
            scenes = true;
        } else if (w[0] == "seed" && w.size() == 3) {
            if (!whole(w[1], facts.seed_a, 16) || !whole(w[2], facts.seed_b, 16))
                return refused(number, "the seed is not two hex numbers");
            seed = true;
        } else if (w[0] == "mode" && w.size() == 2) {
            if (w[1] != "normal" && w[1] != "casual")
                return refused(number, "the mode is neither normal nor casual");
            facts.mode = std::string(w[1]);
            mode = true;
        } else if (w[0] == "result" && w.size() == 3) {
            if (!whole(w[1], facts.distance) || !whole(w[2], facts.stars) || facts.distance < 0 ||
                facts.stars < 0)
                return refused(number, "the result is not two whole numbers");
            result = true;
        } else if (w[0] == "dt" && w.size() == 3) {
            double dt = 0;
            std::int64_t count = 0;
            // A frame may be long: a window minimised, a page hidden, a machine stalled. The
            // sum of them is what is checked against the wall time.
            if (!seconds(w[1], dt) || dt <= 0 || dt > eng::replay_limits::max_frame_time ||
                !whole(w[2], count) || count < 1)
                return refused(number, "a frame time must be above 0 and at most " +
                                           std::to_string(static_cast<int>(
                                               eng::replay_limits::max_frame_time)) +
                                           " seconds, its count a whole number above 0");
            // Written as a subtraction because frames + count could overflow for a huge count.
            // With a bound of zero or more, `frames` never exceeds it and the difference is not
            // negative: with a bound of 216000 and 215000 frames so far, a count of 1000 passes
            // and 1001 is refused.
            if (count > bounds.max_frames - facts.frames) {
                ReplayReading reading =
                    refused(number, "the replay is longer than " +
                                        std::to_string(bounds.max_frames) + " frames");
                reading.too_long = true;
                return reading;
            }
            facts.frames += count;
            facts.game_seconds += dt * static_cast<double>(count);
        } else if (w[0] != "clock" && w[0] != "pref" && w[0] != "screen" && w[0] != "loaded") {
            // The clocks, preferences, screen and how the scene loaded are the game's to check
            // when it plays the run.
            return refused(number, "unknown line \"" + std::string(w[0]) + "\"");
        }
    }
    if (!version || !scenes || !seed || !mode || !result || facts.frames == 0)
        return {std::nullopt, "not a replay: a version, scenes, seed, mode, result and frame "
                              "times are needed"};
    return {facts, ""};
}

std::string canonical_replay(std::string_view text) {
    std::string out;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line[0] == '#') continue;
        auto w = words(line);
        if (w.empty() || (w.size() == 1 && w[0] == "\r")) continue;
        // A '\r' from a CRLF ending clings to the last word, so it is cut here to make "mode
        // casual\r\n" and "mode casual\n" come out alike.
        if (!w.back().empty() && w.back().back() == '\r') w.back().remove_suffix(1);
        for (size_t i = 0; i < w.size(); ++i) {
            if (i) out += ' ';
            out += w[i];
        }
        out += '\n';
    }
    return out;
}

} // namespace board

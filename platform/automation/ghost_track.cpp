/*
 * Turns a rider's recorded path into text and back. ghost_text writes a heading, the result, the
 * frame count and one line of six numbers per pose; parse_ghost_track takes the same lines in the
 * same order through a Lines cursor, so the two have to change together. A failed check throws a
 * ReplayError with the label and the number of the line last read. load_ghost_track gets its text
 * from read_replay_file, so a track on disk meets the same file checks as a replay.
 */
#include "platform/automation/ghost_track.h"

#include "platform/engine/float_text.h"

#include <charconv>
#include <cmath>

namespace eng {

namespace {

constexpr std::string_view first_line = "driftwell-ghost 1";

// The whole word must be used up: "12x" stops at the x and is refused. For the unsigned counts
// read here, from_chars also refuses a minus sign.
template <class T> bool read_number(std::string_view s, T& out) {
    const char* end = s.data() + s.size();
    std::from_chars_result r;
    if constexpr (std::is_integral_v<T>)
        r = std::from_chars(s.data(), end, out);
    else
        r = float_from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && !s.empty();
}

// The text's lines one by one, each with its number for the errors.
class Lines {
  public:
    Lines(std::string_view text, std::string_view label) : text_(text), label_(label) {}

    // The view returned points into the caller's text. After a last line without a newline at_
    // ends one past the size, which is why the end is tested with >= here and in done().
    std::string_view next() {
        if (at_ >= text_.size()) fail("ends early");
        size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view line = text_.substr(at_, end - at_);
        at_ = end + 1;
        ++number_;
        return line;
    }
    bool done() const { return at_ >= text_.size(); }
    [[noreturn]] void fail(const std::string& why) const {
        throw ReplayError(std::string(label_) + ":" + std::to_string(number_) + ": " + why);
    }

  private:
    std::string_view text_, label_;
    size_t at_ = 0;
    size_t number_ = 0;
};

// Splits at every single space, so a leading or doubled space gives an empty word, which then
// upsets the caller's word count.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < line.size();) {
        size_t end = line.find(' ', i);
        if (end == std::string_view::npos) end = line.size();
        out.push_back(line.substr(i, end - i));
        i = end + 1;
    }
    return out;
}

// "NAME N..." with exactly `count` whole numbers after the name.
std::vector<uint64_t> numbers_after(Lines& lines, std::string_view name, size_t count) {
    std::vector<std::string_view> w = words(lines.next());
    if (w.size() != count + 1 || w[0] != name)
        lines.fail("expected \"" + std::string(name) + "\" and " + std::to_string(count) +
                   " numbers");
    std::vector<uint64_t> out(count);
    for (size_t i = 0; i < count; ++i)
        if (!read_number(w[i + 1], out[i]))
            lines.fail("not a whole number: " + std::string(w[i + 1]));
    return out;
}

RiderPose read_pose(Lines& lines) {
    std::vector<std::string_view> w = words(lines.next());
    if (w.size() != 6) lines.fail("expected six numbers");
    float v[6];
    for (size_t i = 0; i < 6; ++i) {
        float limit = i < 2 ? replay_limits::max_coordinate : ghost_limits::max_linear;
        // NaN compares false with everything and would pass the limit test alone, hence isfinite.
        if (!read_number(w[i], v[i]) || !std::isfinite(v[i]) || std::fabs(v[i]) > limit)
            lines.fail("not a number within +-" + exact_text(limit) + ": " + std::string(w[i]));
    }
    // The order tx, ty, a, b, c, d is the one ghost_text writes; the wider coordinate limit above
    // belongs to the first two.
    RiderPose pose;
    pose.placement.tx = v[0];
    pose.placement.ty = v[1];
    pose.placement.a = v[2];
    pose.placement.b = v[3];
    pose.placement.c = v[4];
    pose.placement.d = v[5];
    return pose;
}

} // namespace

std::string ghost_text(const GhostTrack& track) {
    std::string text(first_line);
    text += "\nresult " + std::to_string(track.result.distance) + " " +
            std::to_string(track.result.stars) + "\nframes " + std::to_string(track.poses.size()) +
            "\n";
    for (const RiderPose& pose : track.poses) {
        const Affine& p = pose.placement;
        text += exact_text(p.tx) + " " + exact_text(p.ty) + " " + exact_text(p.a) + " " +
                exact_text(p.b) + " " + exact_text(p.c) + " " + exact_text(p.d) + "\n";
    }
    return text;
}

GhostTrack parse_ghost_track(std::string_view text, std::string_view file_label) {
    Lines lines(text, file_label);
    if (lines.next() != first_line) lines.fail("not a ghost track");
    GhostTrack track;
    std::vector<uint64_t> result = numbers_after(lines, "result", 2);
    // Read as 64-bit numbers and compared before the casts, so a value too big for int is refused
    // instead of changed.
    if (result[0] > INT32_MAX || result[1] > INT32_MAX) lines.fail("result out of range");
    track.result = {static_cast<int>(result[0]), static_cast<int>(result[1])};
    uint64_t frames = numbers_after(lines, "frames", 1)[0];
    if (frames > replay_limits::max_frames)
        lines.fail("more frames than a run can have: " + std::to_string(frames));
    // Each frame takes at least a dozen bytes, so a count the text cannot hold is refused first.
    if (frames > text.size() / 12) lines.fail("fewer frames than announced");
    // A pose line is at least six digits, five spaces and a newline, 12 bytes, so a 1200-byte text
    // can make this reserve 100 poses at most.
    track.poses.reserve(frames);
    for (uint64_t i = 0; i < frames; ++i)
        track.poses.push_back(read_pose(lines));
    if (!lines.done()) lines.fail("more lines than frames announced");
    return track;
}

GhostTrack load_ghost_track(const std::filesystem::path& file) {
    return parse_ghost_track(read_replay_file(file), file.string());
}

} // namespace eng

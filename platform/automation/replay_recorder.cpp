/*
 * Turns live input into the script lines and frame times of one replay. begin() opens the run,
 * capture() adds a frame at a time, and finish() hands the result over. The count of stored frame
 * times doubles as the current frame number, and the last pointer position written decides whether
 * another move is needed.
 */
#include "platform/automation/replay_recorder.h"

namespace eng {

void ReplayRecorder::begin(Replay start) {
    replay_ = std::move(start);
    replay_->frame_times.clear();
    replay_->events.clear();
    replayed_position_ = {};
}

void ReplayRecorder::add(const std::string& event) {
    // This frame's time is not stored yet, so the count is its index: with three times stored, the
    // line starts with 3. Callers make sure a replay is open.
    replay_->events.push_back(std::to_string(replay_->frame_times.size()) + " " + event);
}

void ReplayRecorder::add_point(const char* verb, Vec2 p) {
    add(std::string(verb) + " " + exact_text(p.x) + " " + exact_text(p.y));
    replayed_position_ = p;
}

void ReplayRecorder::capture(const Input& in, float frame_time) {
    if (!replay_) return;
    for (const InputEvent& e : in.events()) {
        switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            add_point("press", e.position);
            break;
        case InputEvent::Kind::PointerUp:
            // A release lands where the pointer is, which may not be where it went down.
            if (e.position.x != replayed_position_.x || e.position.y != replayed_position_.y)
                add_point("move", e.position);
            add("release");
            break;
        case InputEvent::Kind::Key:
            add(e.key == Key::Tap          ? "keydown space"
                : e.key == Key::TapRelease ? "keyup space"
                : e.key == Key::Back       ? "key escape"
                : e.key == Key::Next       ? "key next"
                : e.key == Key::Previous   ? "key previous"
                                           : "key enter");
            break;
        }
    }
    // A drag under way is followed; moves with nothing held change nothing and are left out.
    Vec2 p = in.pointer_position();
    if (in.pointer_held() && (p.x != replayed_position_.x || p.y != replayed_position_.y))
        add_point("move", p);
    if (in.focus_lost()) add("unfocus");
    // Must come last: storing the time moves add() on to the next frame.
    replay_->frame_times.push_back(frame_time);
}

std::optional<Replay> ReplayRecorder::finish(const std::string& mode, ReplayResult result) {
    std::optional<Replay> done = std::move(replay_);
    // A moved-from optional still holds a value, so recording() would stay true without this.
    replay_.reset();
    if (done) {
        done->mode = mode;
        done->result = result;
    }
    return done;
}

} // namespace eng

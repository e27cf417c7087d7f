#include "platform/automation/replay_recorder.h"

namespace eng {

void ReplayRecorder::begin(Replay start) {
    replay_ = std::move(start);
    replay_->frame_times.clear();
    replay_->events.clear();
    replayed_position_ = {};
}

void ReplayRecorder::add(const std::string& event) {
    replay_->events.push_back(std::to_string(replay_->frame_times.size()) + " " + event);
}

void ReplayRecorder::add_point(const char* verb, Vec2 p) {
    add(std::string(verb) + " " + exact_text(p.x) + " " + exact_text(p.y));
    replayed_position_ = p;
}

void ReplayRecorder::capture(const Input& in, float frame_time) {
    if (!replay_) return;
    bool down = in.pointer_went_down(), up = in.pointer_went_up();
    // Both in one frame: still held means the old press ended before the new one began.
    bool release_first = down && up && in.pointer_held();
    if (up && release_first) add("release");
    if (down) add_point("press", in.press_position());
    // A drag is followed, since a release lands where the pointer is; moves with nothing held
    // change nothing and are left out.
    Vec2 p = in.pointer_position();
    bool moved = p.x != replayed_position_.x || p.y != replayed_position_.y;
    if ((in.pointer_held() || up) && moved) add_point("move", p);
    if (up && !release_first) add("release");
    if (in.key_went_down(Key::Tap)) add("keydown space");
    if (in.key_went_down(Key::TapRelease)) add("keyup space");
    if (in.key_went_down(Key::Back)) add("key escape");
    if (in.key_went_down(Key::Enter)) add("key enter");
    if (in.focus_lost()) add("unfocus");
    replay_->frame_times.push_back(frame_time);
}

std::optional<Replay> ReplayRecorder::finish(const std::string& mode, ReplayResult result) {
    std::optional<Replay> done = std::move(replay_);
    replay_.reset();
    if (done) {
        done->mode = mode;
        done->result = result;
    }
    return done;
}

} // namespace eng

/*
 * Feeds a script into the world's input, with one call of `apply` before each frame. Releases owed
 * by an earlier tap or key press go first, then the events that are due, from `next_` onwards.
 * What is not input, such as dialogs, dumps and finding an object on the screen, goes through the
 * hooks.
 */
#include "platform/automation/script_player.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace eng {

namespace {
ScriptError line_error(const ScriptEvent& e, const std::string& why) {
    return ScriptError(e.where + ": " + why);
}
} // namespace

// An explicit point wins, then the middle of the screen when no object is named, then the centre
// of the object's rectangle: x 100 and width 40 give 120. Without a `locate` hook a named object
// counts as not on the screen.
Vec2 ScriptPlayer::point_of(World& world, const ScriptEvent& e) const {
    if (e.point) return *e.point;
    if (e.target.empty()) return {world.screen().width / 2.0f, world.screen().height / 2.0f};
    GameObject* o = world.find(e.target);
    if (!o) throw line_error(e, "no switched-on object named '" + e.target + "'");
    std::optional<ScreenRect> r = hooks_.locate ? hooks_.locate(*o) : std::nullopt;
    if (!r) throw line_error(e, "'" + e.target + "' has nothing on the screen to press");
    return {r->x + r->w / 2, r->y + r->h / 2};
}

bool ScriptPlayer::apply(World& world) {
    uint64_t frame = world.time().frame;
    // Done before the frame's own events, so taps on frames 5 and 6 come out as press, release,
    // press. The `<=` still lets go if the exact frame was skipped.
    if (release_at_ && *release_at_ <= frame) {
        world.input().release();
        release_at_.reset();
    }
    if (key_release_at_ && *key_release_at_ <= frame) {
        world.input().key(Key::TapRelease);
        key_release_at_.reset();
    }
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const ScriptEvent& e = events_[next_];
        switch (e.verb) {
        case ScriptEvent::Verb::Press:
            world.input().press(point_of(world, e));
            break;
        case ScriptEvent::Verb::Tap:
            world.input().press(point_of(world, e));
            // Held until the next frame, so that a frame runs with the pointer down.
            release_at_ = frame + 1;
            break;
        case ScriptEvent::Verb::Release:
            world.input().release();
            break;
        case ScriptEvent::Verb::Move:
            // Relies on the parser, which refuses a move without coordinates.
            world.input().move(*e.point);
            break;
        case ScriptEvent::Verb::KeyDown:
            world.input().key(Key::Tap);
            break;
        case ScriptEvent::Verb::KeyUp:
            world.input().key(Key::TapRelease);
            break;
        case ScriptEvent::Verb::Unfocus:
            world.input().lose_focus();
            break;
        case ScriptEvent::Verb::Key:
            world.input().key(e.key);
            if (e.key == Key::Tap) key_release_at_ = frame + 1;
            break;
        case ScriptEvent::Verb::Dialog: {
            // A missing hook counts as no open dialog. The word "cancel" is reserved: it goes to
            // the cancel hook and is never looked up as a button label.
            bool done = e.target == "cancel" ? hooks_.dialog_cancel && hooks_.dialog_cancel()
                                             : hooks_.dialog_press && hooks_.dialog_press(e.target);
            if (!done) throw line_error(e, "no open dialog with a button '" + e.target + "'");
            break;
        }
        case ScriptEvent::Verb::Dump:
            if (hooks_.dump) hooks_.dump(e.target);
            break;
        case ScriptEvent::Verb::Screenshot:
            if (hooks_.screenshot) hooks_.screenshot(e.target);
            break;
        case ScriptEvent::Verb::Quit:
            // Returning skips the loop's own step, so the quit is passed here and a further call
            // would not meet it again.
            ++next_;
            return false;
        }
    }
    return true;
}

} // namespace eng

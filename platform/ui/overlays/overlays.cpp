#include "platform/ui/overlays/overlays.h"

#include "platform/engine/world.h"

namespace eng {

bool Overlays::press(Vec2 screen_point) {
    if (dialog_.handle_press(screen_point, screen_)) return true;
    if (achievements_.handle_press(screen_point, screen_)) return true;
    return leaderboards_.handle_press(screen_point, screen_);
}

bool Overlays::release(Vec2 screen_point) {
    // Both hear the release: a press taken by one must end there, whatever opened since.
    bool by_dialog = dialog_.handle_release(screen_point, screen_);
    bool by_board = leaderboards_.handle_release(screen_point, screen_);
    bool by_achievements = achievements_.handle_release(screen_point, screen_);
    return by_dialog || by_board || by_achievements;
}

bool Overlays::back() {
    if (dialog_.cancel()) return true;
    if (achievements_.is_open()) {
        achievements_.close();
        return true;
    }
    if (!leaderboards_.is_open()) return false;
    leaderboards_.close();
    return true;
}

// Enter (or a controller's confirm) presses the focused button of a paged screen, or turns its
// page when none is focused; a dialog wants a choice.
bool Overlays::enter() {
    if (dialog_.is_open()) return true;
    if (achievements_.is_open()) {
        if (!achievements_.press_focused()) achievements_.next_page();
        return true;
    }
    if (!leaderboards_.is_open()) return false;
    if (!leaderboards_.press_focused()) leaderboards_.next_page();
    return true;
}

void Overlays::step(int step) {
    if (dialog_.is_open()) return;
    if (achievements_.is_open())
        achievements_.move_focus(step);
    else if (leaderboards_.is_open())
        leaderboards_.move_focus(step);
}

void Overlays::draw(UiDrawList& list, const Screen& screen) const {
    leaderboards_.draw(list, screen);
    achievements_.draw(list, screen);
    dialog_.draw(list, screen);
    // A notice waits for the modal to close rather than cover the words the player is reading.
    if (!open()) toasts_.draw(list, screen);
}

void Overlays::on_visibility(World& world) {
    update(world.time().unscaled_delta);
}

void Overlays::on_scene_unloaded(World&) {
    dialog_.close_all();
    leaderboards_.close();
    achievements_.close();
}

} // namespace eng

#pragma once

#include "platform/engine/subsystem.h"
#include "platform/ui/modal_layer.h"
#include "platform/ui/overlays/achievements_screen.h"
#include "platform/ui/overlays/alert_dialog.h"
#include "platform/ui/overlays/leaderboards_screen.h"
#include "platform/ui/overlays/toasts.h"

namespace eng {

// The overlays drawn over the game, top first: the alert dialog, the leaderboards and the
// achievements screens (all modal), and the toasts (never modal). As the World's modal layer it
// hears the pointer and Escape before the game's widgets do, and is drawn after them.
//
// Added to the World as a subsystem it keeps itself up to date: toasts age in real frame time,
// and a scene change closes the modals of the scene that opened them.
class Overlays : public Subsystem, public ModalLayer {
  public:
    Overlays(const Screen& screen, PlatformRecord& record)
        : screen_(screen), dialog_(record), toasts_(record) {}

    AlertDialog& dialog() { return dialog_; }
    const AlertDialog& dialog() const { return dialog_; }
    LeaderboardsScreen& leaderboards() { return leaderboards_; }
    const LeaderboardsScreen& leaderboards() const { return leaderboards_; }
    AchievementsScreen& achievements() { return achievements_; }
    const AchievementsScreen& achievements() const { return achievements_; }
    Toasts& toasts() { return toasts_; }
    void show_toast(std::string text) { toasts_.show_toast(std::move(text)); }

    // A modal is open: the game's widgets must not get the pointer.
    bool open() const override {
        return dialog_.is_open() || leaderboards_.is_open() || achievements_.is_open();
    }
    bool press(Vec2 screen_point) override;
    bool release(Vec2 screen_point) override;
    bool back() override;
    bool enter() override;
    void step(int step) override;
    void draw(UiDrawList& list, const Screen& screen) const override;

    // Notices age only while they can be seen.
    void update(float real_dt) {
        if (!open()) toasts_.update(real_dt);
    }

    void on_visibility(World& world) override;
    void on_scene_unloaded(World& world) override;

  private:
    const Screen& screen_;
    AlertDialog dialog_;
    LeaderboardsScreen leaderboards_;
    AchievementsScreen achievements_;
    Toasts toasts_;
};

} // namespace eng

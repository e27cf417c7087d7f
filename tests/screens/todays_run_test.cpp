#include "app/game_content.h"
#include "platform/engine/random.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/core/run_fixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The home screen as it ships, on a fixed day, with consent given.
struct HomeOnDay {
    std::unique_ptr<test::RunFixture> fx;

    explicit HomeOnDay(std::int64_t today) {
        app::GameOptions o = app::GameOptions::in_memory();
        o.today = today;
        fx = std::make_unique<test::RunFixture>(o);
        app::load_game_scenes(fx->content);
        fx->prefs->set_int("DriftwellConsent", 1);
        fx->start_scene(0);
    }
    eng::World& w() { return *fx->world; }
    void key(eng::Key k) {
        w().input().key(k);
        fx->frames(1);
    }
    // Steps the focus (Tab, arrows or a controller's pad) to the button and presses it.
    bool press_todays_run(eng::Key press) {
        eng::ScreenRect target = *eng::ui_screen_rect(*w().find_any("Canvas/TodaysRun"));
        for (int steps = 0; steps < 30; ++steps) {
            std::optional<eng::ScreenRect> r = w().services().get<eng::UiSystem>().focus_rect();
            if (r && r->x == target.x && r->y == target.y) {
                key(press);
                fx->frames(2);
                return true;
            }
            key(eng::Key::Next);
        }
        return false;
    }
};

// Enter, or a controller's A, on the focused button starts a run; the slope is the day's, the
// same for the same date and another on the next day.
TEST(TodaysRunButton, StartsTheRunOfTheGivenDayFromTheKeyboardOrAController) {
    for (eng::Key press : {eng::Key::Enter, eng::Key::Tap}) {
        SCOPED_TRACE(press == eng::Key::Enter ? "enter" : "a");
        HomeOnDay first(20454), again(20454), next_day(20455);
        for (HomeOnDay* home : {&first, &again, &next_day}) {
            ASSERT_TRUE(home->press_todays_run(press)) << "the focus never reached the button";
            EXPECT_EQ(home->w().scene_index(), 1) << "no run started";
        }
        eng::Random::State a = first.w().random().state(), b = again.w().random().state(),
                           c = next_day.w().random().state();
        EXPECT_TRUE(a.a == b.a && a.b == b.b) << "the same day rides another slope";
        EXPECT_FALSE(a.a == c.a && a.b == c.b) << "the next day rides the same slope";
    }
}

} // namespace

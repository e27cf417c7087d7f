/*
 * Plays the run scene and counts, for each chaser, the frames it is on screen and the frames the
 * top bars cover too much of it. The character's collider is switched off so that the run lasts,
 * and the counts are judged only after the last frame.
 */
#include "app/game_content.h"
#include "core/player.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_screen_rect.h"
#include "platform/ui/ui_rect.h"
#include "tests/core/run_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

float covered_fraction(const eng::ScreenRect& sprite, const eng::ScreenRect& bar) {
    float w = std::min(sprite.x + sprite.w, bar.x + bar.w) - std::max(sprite.x, bar.x);
    float h = std::min(sprite.y + sprite.h, bar.y + bar.h) - std::max(sprite.y, bar.y);
    // Without this, two negative overlaps would multiply into a positive area; it also returns
    // before a sprite of zero width or height could divide by zero.
    if (w <= 0 || h <= 0) return 0;
    return (w * h) / (sprite.w * sprite.h);
}

// Half a minute of the real run, the character zigzagging and never crashing: the groomer and the
// drone chase in plain view, not under the see-through counters along the top.
TEST(ChasersInView, TheGroomerAndTheDroneStayClearOfTheTopBars) {
    test::RunFixture fx;
    app::load_game_scenes(fx.content);
    eng::World& w = fx.start_scene(1);
    w.find_any("Player")->get_component<eng::Collider>()->set_enabled(false);
    dw::Player& player = *dw::Player::instance_of(w);
    player.hand_down();
    player.hand_up();
    // Five seconds at 60 frames a second pass before counting starts.
    fx.frames(5 * 60);
    const char* bars[] = {"Canvas/StarCounter", "Canvas/EnergyBar", "Canvas/PauseButton"};
    struct Chaser {
        const char* path;
        int frames_seen = 0, frames_hidden = 0;
    } chasers[] = {{"Chasers/Truck"}, {"Chasers/Drone/Body"}};
    for (int frame = 0; frame < 30 * 60; ++frame) {
        if (frame % 50 == 0) {
            player.hand_down();
            player.hand_up();
        }
        fx.frames(1);
        for (Chaser& c : chasers) {
            std::optional<eng::ScreenRect> sprite = eng::sprite_screen_rect(*w.find_any(c.path));
            // A sprite wholly above or below the screen counts as neither seen nor hidden.
            if (!sprite || sprite->y + sprite->h < 0 || sprite->y > w.screen().height) continue;
            ++c.frames_seen;
            float covered = 0;
            for (const char* bar : bars)
                covered += covered_fraction(*sprite, *eng::ui_screen_rect(*w.find_any(bar)));
            // The shares under the bars are added up: 15% under one and 12% under another make
            // 27%, which is hidden.
            if (covered > 0.25f) ++c.frames_hidden;
        }
    }
    for (const Chaser& c : chasers) {
        SCOPED_TRACE(c.path);
        EXPECT_GT(c.frames_seen, 10 * 60) << "the chaser keeps up with the run";
        // Integer division: a chaser seen in 1790 frames may be hidden in at most 88, as 1790 / 20
        // gives 89.
        EXPECT_LT(c.frames_hidden, c.frames_seen / 20)
            << c.frames_hidden << " of " << c.frames_seen << " frames under the top bars";
    }
}

} // namespace

#include "app/game_content.h"
#include "core/player.h"
#include "core/read_pref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "screens/ghost_rider.h"
#include "tests/core/run_fixture.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// A ghost to race given by hand, as a run from elsewhere would be.
struct GivenGhost : eng::GhostSource {
    std::shared_ptr<const eng::GhostTrack> track;
    mutable std::string asked;
    std::shared_ptr<const eng::GhostTrack> ghost(const std::string& mode) const override {
        asked = mode;
        return track;
    }
};

// The game's own run scene, its rider tapped off at a chosen frame, the ghost sampled at the end
// of every frame as the program does.
struct GhostRun {
    test::RunFixture fx;
    GivenGhost source;
    dw::GhostRider rider{source, [] { return std::string("normal"); }};

    GhostRun() {
        app::load_game_scenes(fx.content);
        fx.start_scene(1);
        rider.begin();
    }
    // Taps at `tap_at` (the start) and, when given, at `turn_at` (a turn).
    void frame(int n, int tap_at, int turn_at = -1) {
        // The scene's objects are made by the first frame.
        if (n == tap_at || n == turn_at) dw::Player::instance_of(*fx.world)->hand_down();
        if (n == tap_at + 1 || n == turn_at + 1) dw::Player::instance_of(*fx.world)->hand_up();
        fx.frames(1);
        rider.sample(*fx.world);
    }
    const eng::SpriteRenderer& board() {
        return *fx.world->find("Player/Sprite/Board")->get_component<eng::SpriteRenderer>();
    }
};

bool near(eng::Vec2 a, eng::Vec2 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
}

TEST(GhostRider, FollowsTheBestRunsRiderFrameByFrameFromTheStartTap) {
    // The best run: tapped off at frame 10; where its board was drawn, frame by frame.
    GhostRun best;
    std::vector<std::array<eng::Vec2, 4>> board_at;
    for (int n = 0; n < 420; ++n) {
        best.frame(n, 10);
        if (n >= 10) board_at.push_back(best.board().world_corners());
    }
    eng::GhostTrack track = best.rider.track();
    ASSERT_EQ(track.poses.size(), board_at.size()) << "the track starts at the start tap";
    EXPECT_NE(track.poses.front(), track.poses.back()) << "the rider went down the slope";

    // This run waits longer at the start (the ghost sets off with it, not with the clock), and
    // turns where the best run did not.
    GhostRun now;
    now.source.track = std::make_shared<const eng::GhostTrack>(track);
    size_t compared = 0, apart = 0;
    for (int n = 0; n < 500; ++n) {
        now.frame(n, 40, 340);
        std::optional<eng::RiderPose> shown = now.rider.ghost_pose();
        eng::WorldQuads drawn = now.rider.quads(*now.fx.world);
        if (n < 40) {
            EXPECT_FALSE(shown) << "frame " << n << ": no ghost before the run starts";
            EXPECT_TRUE(drawn.quads.empty());
            continue;
        }
        size_t k = static_cast<size_t>(n - 40);
        if (k >= track.poses.size()) {
            EXPECT_FALSE(shown) << "frame " << n << ": the ghost's run is over";
            EXPECT_TRUE(drawn.quads.empty());
            continue;
        }
        ASSERT_TRUE(shown) << "frame " << n;
        EXPECT_EQ(*shown, track.poses[k]) << "frame " << n;
        // Its board is drawn where the best run's board was, whatever this rider does.
        auto it = std::find(drawn.under.begin(), drawn.under.end(), &now.board());
        ASSERT_NE(it, drawn.under.end()) << "frame " << n;
        const eng::WorldQuad& q = drawn.quads[static_cast<size_t>(it - drawn.under.begin())];
        for (size_t c = 0; c < 4; ++c)
            EXPECT_TRUE(near(q.corners[c], board_at[k][c])) << "frame " << n << " corner " << c;
        EXPECT_LT(q.color.a, 0.6f) << "see-through";
        ++compared;
        if (!near(now.board().world_corners()[0], board_at[k][0])) ++apart;
    }
    EXPECT_EQ(now.source.asked, "normal");
    EXPECT_EQ(compared, track.poses.size());
    EXPECT_GT(apart, 0u) << "the two riders went different ways, so the test tells them apart";
}

TEST(GhostRider, TheSwitchHidesItAndNoGhostIsRacedWithoutABestRun) {
    GhostRun best;
    for (int n = 0; n < 60; ++n)
        best.frame(n, 5);
    GhostRun now;
    for (int n = 0; n < 30; ++n)
        now.frame(n, 5);
    EXPECT_FALSE(now.rider.ghost_pose()) << "no best run, no ghost";
    now.source.track = std::make_shared<const eng::GhostTrack>(best.rider.track());
    now.rider.begin();
    for (int n = 0; n < 30; ++n)
        now.frame(n, 0);
    EXPECT_FALSE(now.rider.quads(*now.fx.world).quads.empty());
    write_pref(*now.fx.world, dw::stored::GhostShown, 0);
    EXPECT_TRUE(now.rider.quads(*now.fx.world).quads.empty());
    EXPECT_TRUE(now.rider.ghost_pose()) << "hidden, it still runs in step";
}

// Without a pointer: the focus steps to the switch (arrows, Tab or a controller's pad) and Enter
// presses it, as it does the start screen's other switches; the run does not start.
TEST(GhostRider, TheSwitchIsReachedAndPressedWithoutAPointer) {
    GhostRun run;
    run.fx.frames(2);
    eng::World& w = *run.fx.world;
    eng::ScreenRect target = *eng::ui_screen_rect(*w.find_any("Canvas/StartHint/GhostButton"));
    auto ring_on_target = [&] {
        std::optional<eng::ScreenRect> r = w.services().get<eng::UiSystem>().focus_rect();
        return r && r->x == target.x && r->y == target.y;
    };
    for (int steps = 0; !ring_on_target() && steps < 40; ++steps) {
        w.input().key(eng::Key::Next);
        run.fx.frames(1);
    }
    ASSERT_TRUE(ring_on_target()) << "the focus never reached the switch";
    for (int expected : {0, 1}) {
        w.input().key(eng::Key::Enter);
        run.fx.frames(1);
        EXPECT_EQ(read_pref(w, dw::stored::GhostShown), expected);
    }
    EXPECT_FALSE(dw::Player::instance_of(w)->new_game_starting)
        << "the presses did not start the run";
}

} // namespace

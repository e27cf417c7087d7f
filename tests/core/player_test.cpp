#include "core/game_controller.h"
#include "core/player.h"
#include "core/speed_burst_script.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_text.h"
#include "screens/ui_manager.h"
#include "tests/core/run_fixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct PlayerRun : ::testing::Test {
    test::RunFixture fx;
    eng::World* w = nullptr;
    dw::Player* player = nullptr;
    eng::GameObject* sprite = nullptr;

    void SetUp() override {
        w = &fx.start_run();
        player = dw::Player::instance_of(*w);
        sprite = w->find("Player/Sprite");
        ASSERT_NE(player, nullptr);
    }
    std::string countdown_text() {
        return w->find_any("Canvas/Countdown/Text")->get_component<eng::UiText>()->text;
    }
    // Runs frames until the run has started; returns how many it took.
    int run_until_started() {
        int n = 0;
        while (!player->ready_to_go && n < 1000)
            fx.frames(1), ++n;
        return n;
    }
};

// The references the character's movement and flip cannot do without are checked when the scene
// is read, so a scene that leaves one empty is refused by name instead of crashing in set-up.
TEST(PlayerScene, ASceneWithoutTheTransformsTheCharacterMovesIsRefusedNamingTheField) {
    struct Case {
        const char* what;
        const char* field;
        std::optional<eng::Json> value; // none: left out of the scene
        const char* message;            // none: accepted
    } cases[] = {
        {"no thisTransform", "thisTransform", std::nullopt, "field 'thisTransform': required"},
        {"no spriteTransform", "spriteTransform", std::nullopt,
         "field 'spriteTransform': required"},
        {"thisTransform set to null", "thisTransform", eng::Json(nullptr),
         "field 'thisTransform': required"},
        {"spriteTransform at nothing", "spriteTransform", eng::Json("Player/Nothing"),
         "field 'spriteTransform': no object has the path"},
        {"both given", "thisTransform", eng::Json("Player"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RunFixture fx;
        eng::Json scene = eng::Json::parse(test::small_run_scene);
        for (eng::Json& o : scene["objects"])
            if (o["name"] == "Player") {
                eng::Json& fields = o["components"][0]["fields"];
                if (c.value)
                    fields[c.field] = *c.value;
                else
                    fields.erase(c.field);
            }
        fx.scenes.add_scene("run.json", scene);
        if (!c.message) {
            EXPECT_NO_THROW(fx.scenes.validate(fx.types, fx.assets));
            continue;
        }
        try {
            fx.scenes.validate(fx.types, fx.assets);
            ADD_FAILURE() << "accepted";
        } catch (const eng::SceneError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("run.json: object 'Player', component 'Player', "), std::string::npos)
                << m;
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
        }
    }
}

TEST_F(PlayerRun, SetUpMeasuresTheScreenEdgesAndTheCameraOffsetOnce) {
    // Orthographic size 5 on a 540 x 960 screen: 2.8125 units either side of the camera.
    EXPECT_FLOAT_EQ(player->left_constraint, -2.8125f);
    EXPECT_FLOAT_EQ(player->right_constraint, 2.8125f);
    EXPECT_FLOAT_EQ(player->main_camera_offset, 2.0f);
    EXPECT_EQ(player->cam, eng::Camera::main(*w));
    EXPECT_FALSE(player->ready_to_go);
    EXPECT_TRUE(w->find("Canvas/Hint"));
    EXPECT_FALSE(w->find("Canvas/Boost"));
}

TEST_F(PlayerRun, TheFirstTapCountsDownFourSecondsWithItsTextsThenStartsTheRun) {
    player->hand_down();
    player->hand_up();
    EXPECT_FALSE(w->find("Canvas/Hint"));
    EXPECT_TRUE(w->find("Canvas/Countdown"));
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) {
        fx.frames(1);
        if (texts.empty() || texts.back() != countdown_text()) texts.push_back(countdown_text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Get Ready!", "3", "2", "1", "Go!", "Get Ready!"}));
    EXPECT_FALSE(w->find("Canvas/Countdown"));
    EXPECT_TRUE(player->ready_to_go);
    EXPECT_TRUE(sprite->get_component<eng::Animator>()->enabled());
    EXPECT_TRUE(w->find("Canvas/Pause")); // the running screen
    EXPECT_FALSE(w->find("Canvas/GameOver"));
}

TEST_F(PlayerRun, NothingMovesBeforeTheRunAndTheStartTapFlipsTheFirstMovementFrameDownAndRight) {
    player->hand_down();
    player->hand_down(); // a second press during the countdown adds no flip
    eng::Vec3 start = w->find("Player")->transform().position();
    int frames = run_until_started();
    EXPECT_NEAR(frames, 240, 1);
    EXPECT_EQ(w->find("Player")->transform().position(), start);
    fx.frames(1);
    EXPECT_EQ(player->direction, 1);
    EXPECT_FLOAT_EQ(player->z_angle, -30);
    EXPECT_FLOAT_EQ(w->find("Player")->transform().rotation(), -30);
    EXPECT_FLOAT_EQ(sprite->transform().local_scale().x, -1);
    EXPECT_FLOAT_EQ(sprite->transform().local_rotation(), 30);
    // Down and to the right along the diagonal: the vertical part is always -speed/2.
    eng::Vec3 moved = w->find("Player")->transform().position() - start;
    float dt = w->time().delta;
    EXPECT_NEAR(moved.x, 5 * dt * std::cos(0.5236f), 1e-4);
    EXPECT_NEAR(moved.y, -5 * dt / 2, 1e-4);
}

TEST_F(PlayerRun, AHeldPressFlipsOnceAndTheNextFlipWaitsForTheRelease) {
    player->hand_down(); // held through the countdown
    run_until_started();
    fx.frames(1); // the start tap's flip
    player->hand_up();
    int dir = player->direction;
    player->hand_down();
    fx.frames(1);
    EXPECT_EQ(player->direction, -dir);
    player->hand_down(); // a second finger while the first is held
    fx.frames(3);
    EXPECT_EQ(player->direction, -dir);
    player->hand_up();
    player->hand_down();
    fx.frames(1);
    EXPECT_EQ(player->direction, dir);
}

// The start tap was released long before the first movement frame flips for it, so that flip
// leaves no guard behind: the player's first tap of the run turns the character.
TEST_F(PlayerRun, TheFirstTapAfterTheCountdownFlipsWhenTheStartTapWasReleased) {
    player->hand_down();
    player->hand_up();
    run_until_started();
    fx.frames(1);
    int dir = player->direction;
    EXPECT_FALSE(player->click_done);
    player->hand_down();
    fx.frames(1);
    EXPECT_EQ(player->direction, -dir);
    EXPECT_TRUE(player->click_done) << "held: the guard stands until the release";
    player->hand_down(); // a second finger
    fx.frames(1);
    EXPECT_EQ(player->direction, -dir);
    player->hand_up();
    player->hand_down();
    fx.frames(1);
    EXPECT_EQ(player->direction, dir);
}

TEST_F(PlayerRun, TheEdgesBounceOnlyACharacterStrictlyBeyondThem) {
    player->hand_down();
    player->hand_up();
    run_until_started();
    fx.frames(1); // now heading right, direction +1
    eng::Transform& t = w->find("Player")->transform();
    float step = 5 * (1.0f / 60) * std::cos(0.5236f);
    // Exactly on the edge after this frame's step: no bounce.
    t.set_position({player->right_constraint - step, 0, 0});
    fx.frames(1);
    EXPECT_NEAR(t.position().x, player->right_constraint, 1e-4);
    EXPECT_EQ(player->direction, 1);
    // Beyond it: flipped and carried one step back along the new diagonal in the same frame.
    fx.frames(1);
    EXPECT_EQ(player->direction, -1);
    EXPECT_NEAR(t.position().x, player->right_constraint, 1e-4);
    EXPECT_FALSE(player->click_done);
}

TEST_F(PlayerRun, TheCameraFollowsTheCharacterDownKeepingItsOwnXAndZ) {
    player->hand_down();
    run_until_started();
    fx.frames(120);
    eng::Vec3 cam = w->find("Main Camera")->transform().position();
    eng::Vec3 me = w->find("Player")->transform().position();
    EXPECT_LT(me.y, -4);
    EXPECT_FLOAT_EQ(cam.y, me.y - player->main_camera_offset);
    EXPECT_FLOAT_EQ(cam.x, 0);
    EXPECT_FLOAT_EQ(cam.z, -10);
}

TEST_F(PlayerRun, ScaleZeroFreezesTheCountdownAndTheStart) {
    player->hand_down();
    fx.frames(60);
    w->set_time_scale(0);
    float left = player->current_time;
    fx.frames(600);
    EXPECT_FLOAT_EQ(player->current_time, left);
    EXPECT_FALSE(player->ready_to_go);
    w->set_time_scale(1);
    EXPECT_NEAR(run_until_started(), 180, 1);
}

TEST_F(PlayerRun, AHoldLongEnoughAsksForOneSpeedBurstAndABurstLastsFiveSeconds) {
    auto* button = w->find("Canvas/BoostButton")->get_component<dw::SpeedBurstScript>();
    player->bursts_available = 2;
    // Released before the hold time: nothing, and the timer starts again.
    button->on_pointer_down();
    fx.frames(20);
    button->on_pointer_up();
    EXPECT_EQ(button->pointer_down_timer, 0);
    EXPECT_EQ(player->speed_boosting, dw::Player::SpeedBurst::off);
    // Held for 0.5 s: one burst.
    button->on_pointer_down();
    fx.frames(31);
    EXPECT_EQ(player->speed_boosting, dw::Player::SpeedBurst::on);
    EXPECT_FLOAT_EQ(player->current_speed(), 10);
    EXPECT_EQ(player->bursts_available, 0);
    EXPECT_FALSE(button->pointer_down);
    // Still held, with a burst available again: a hold fires only once per press.
    player->bursts_available = 2;
    fx.frames(60);
    EXPECT_EQ(player->bursts_available, 2);
    fx.frames(5 * 60);
    EXPECT_EQ(player->speed_boosting, dw::Player::SpeedBurst::off);
    EXPECT_FLOAT_EQ(player->current_speed(), 5);
}

} // namespace

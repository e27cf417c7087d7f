/*
 * Checks how an animator swaps the pictures of the sprite renderer beside it as game time passes.
 * A test builds the scene, steps the world in frames of 0.05 s, then reads the renderer's current
 * sprite by name and the number of calls that reached the listener's counter. The steps add up
 * within a test, so an expectation depends on the ones before it.
 */
#include "platform/engine/assets.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "tests/render/render_fixture.h"

namespace {

using render_test::Counter;
using render_test::RenderFixture;

// "A" shows "blue" from the scene; its animator plays red, green, halves at 10 frames a second,
// and a non-looping end calls Counter.Hit on "Listener". "Loop" plays the same pictures in a loop.
// Frames are 0.05 s long: two per picture.
struct RenderAnimator : RenderFixture {
    // Both animators are wired to the one Listener, so a call made by the endless one would show
    // up in finished_calls too.
    static eng::Json animated(const char* name, bool loop, bool start_enabled) {
        return {
            {"name", name},
            {"components",
             {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "blue"}}}},
              {{"type", "Animator"},
               {"enabled", start_enabled},
               {"fields",
                {{"frames", {"red", "green", "halves"}},
                 {"framesPerSecond", 10},
                 {"loop", loop},
                 {"onFinished",
                  {{{"target", "Listener"}, {"component", "Counter"}, {"method", "Hit"}}}}}}}}}};
    }
    void build(bool start_enabled = true) {
        load({{{"name", "Listener"}, {"components", {{{"type", "Counter"}}}}},
              animated("A", false, start_enabled),
              animated("Loop", true, true)});
    }
    void run(int frames) { fx.frames(frames, 0.05f); }
    std::string shown(const char* name = "A") {
        const eng::Sprite* s = component<eng::SpriteRenderer>(name).sprite;
        return s ? s->name : "none";
    }
    eng::Animator& animator() { return component<eng::Animator>("A"); }
    int finished_calls() { return component<Counter>("Listener").hits; }
};

TEST_F(RenderAnimator, FramesAdvanceInGameTime) {
    build();
    struct Case {
        int frames; // since the scene's first frame (1/60 s)
        const char* once;
        const char* loop;
    } cases[] = {
        {1, "red", "red"},    {2, "green", "green"},  {4, "halves", "halves"},
        {6, "halves", "red"}, {8, "halves", "green"}, {40, "halves", "halves"},
    };
    // The table holds totals while run takes a step, so the rows must stay in rising order. A
    // picture lasts two frames and a loop six: 40 frames are 20 pictures, and 20 mod 3 = 2 gives
    // halves.
    int done = 0;
    for (const Case& c : cases) {
        run(c.frames - done);
        done = c.frames;
        SCOPED_TRACE(testing::Message() << c.frames << " frames");
        EXPECT_EQ(shown("A"), c.once);
        EXPECT_EQ(shown("Loop"), c.loop);
    }
}

TEST_F(RenderAnimator, NonLoopingEndCallsOnFinishedOnce) {
    build();
    run(5);
    EXPECT_EQ(finished_calls(), 0) << "the last picture is still showing its full time";
    run(1);
    EXPECT_EQ(finished_calls(), 1);
    // Loop wraps three more times here, at frames 12, 18 and 24, and none of those may reach the
    // counter.
    run(20);
    EXPECT_EQ(finished_calls(), 1);
    EXPECT_TRUE(animator().finished());
}

TEST_F(RenderAnimator, SwitchedOffItDoesNothingAndRestartsFromTheFirstFrameWhenOn) {
    build(false);
    run(10);
    EXPECT_FALSE(animator().enabled());
    EXPECT_EQ(shown(), "blue") << "the scene's own picture stays";
    EXPECT_EQ(finished_calls(), 0);

    animator().set_enabled(true);
    EXPECT_EQ(shown(), "red") << "switching on shows the first picture at once";
    // Three frames are 0.15 s, well inside green's time from 0.1 to 0.2 s.
    run(3);
    EXPECT_EQ(shown(), "green");

    animator().set_enabled(false);
    run(10);
    EXPECT_EQ(shown(), "green");
    animator().set_enabled(true);
    EXPECT_EQ(shown(), "red");
    // Ten frames are 0.5 s, past the 0.3 s the three pictures take.
    run(10);
    EXPECT_EQ(finished_calls(), 1);
    animator().set_enabled(false);
    animator().set_enabled(true);
    run(10);
    EXPECT_EQ(finished_calls(), 2) << "a restarted animation ends again";
}

TEST_F(RenderAnimator, TimeScaleZeroFreezesIt) {
    build();
    run(2);
    ASSERT_EQ(shown("Loop"), "green");
    fx.world->set_time_scale(0);
    // Unfrozen, 30 frames would carry A past its end, so the zero count shows that it stood still
    // too.
    run(30);
    EXPECT_EQ(shown("Loop"), "green");
    EXPECT_EQ(finished_calls(), 0);
    fx.world->set_time_scale(1);
    run(2);
    EXPECT_EQ(shown("Loop"), "halves");
}

} // namespace

/*
 * Checks when routines, timed calls and fixed steps run against the game clock, and what ends
 * them. The fixture adds one Ticker and runs frame 0, which leaves the clock at 1/60 s. Tests then
 * start work between frames, advance a known number of frames and compare the counters and step
 * marks.
 */
#include "tests/support/world_fixture.h"

#include <gtest/gtest.h>

namespace {

// Counts the frames, timed calls and fixed steps it sees, and runs a routine that marks each step.
class Ticker : public eng::Component {
  public:
    int updates = 0;
    int fixed = 0;
    int calls = 0;
    std::vector<std::string> steps;

    // Registered because invoke_repeating names the method by this string.
    static void describe(eng::TypeBuilder<Ticker>& t) { t.method("Tick", &Ticker::Tick); }
    void update() override { ++updates; }
    void fixed_update() override { ++fixed; }
    void Tick() { ++calls; }

    // Each mark carries the frame it was made in, so the list shows that wait(0) resumes one frame
    // later, just as next_frame does, and not at once.
    eng::Routine two_waits() {
        steps.push_back("begin@" + frame());
        co_await wait(0.5f);
        steps.push_back("half@" + frame());
        co_await next_frame();
        steps.push_back("next@" + frame());
        co_await wait(0);
        steps.push_back("end@" + frame());
    }
    eng::Routine switch_self_off() {
        steps.push_back("off");
        // This ends the routine while its own body is still running; the body goes on to the next
        // co_await and is not resumed from there.
        game_object().set_active(false);
        co_await wait(1);
        steps.push_back("never");
    }

  private:
    std::string frame() { return std::to_string(world().time().frame); }
};

struct Routines : ::testing::Test {
    test::WorldFixture fx;
    Ticker* ticker = nullptr;
    void SetUp() override {
        fx.types.add<Ticker>("Ticker");
        fx.start_empty();
        ticker = fx.world->create_object("T").add_component<Ticker>();
        fx.frames(1); // frame 0: the object joins the frame lists
    }
};

TEST_F(Routines, RunAtOnceUpToTheFirstWaitThenResumeWhenTheGameTimeHasPassed) {
    ticker->start_routine(ticker->two_waits());
    EXPECT_EQ(ticker->steps, std::vector<std::string>{"begin@1"});
    // The wait began between frames 0 and 1 with the clock at 1/60; frame 30 brings it to 31/60.
    fx.frames(29);
    EXPECT_EQ(ticker->steps.size(), 1u);
    fx.frames(1);
    EXPECT_EQ(ticker->steps.back(), "half@30");
    fx.frames(2);
    EXPECT_EQ(ticker->steps, (std::vector<std::string>{"begin@1", "half@30", "next@31", "end@32"}));
}

TEST_F(Routines, SwitchingTheObjectOffEndsItsRoutinesForGood) {
    ticker->start_routine(ticker->two_waits());
    fx.world->find("T")->set_active(false);
    // Switching the object on again must not revive the routine; the 120 frames below are 2 s,
    // well past its 0.5 s wait.
    fx.world->find_any("T")->set_active(true);
    fx.frames(120);
    EXPECT_EQ(ticker->steps, std::vector<std::string>{"begin@1"});
    EXPECT_EQ(fx.world->scheduler().routine_count(*ticker), 0u);
}

TEST_F(Routines, ARoutineThatSwitchesItsOwnObjectOffEndsSafely) {
    ticker->start_routine(ticker->switch_self_off());
    fx.world->find_any("T")->set_active(true);
    fx.frames(120);
    EXPECT_EQ(ticker->steps, std::vector<std::string>{"off"});
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutinesAndTimedCalls) {
    ticker->start_routine(ticker->two_waits());
    ticker->invoke_repeating("Tick", 0.1f, 0.1f);
    fx.world->destroy(*fx.world->find("T"));
    fx.frames(60);
    // The scheduler is asked and not the Ticker, which was freed with its object.
    EXPECT_EQ(fx.world->scheduler().size(), 0u);
}

TEST_F(Routines, TimedCallsComeAfterTheDelayAndThenAtTheInterval) {
    // Set at clock 1/60, the first call is due at 61/60, which frame 60 reaches; the next two fall
    // at 91/60 and 121/60, within the last 60 frames.
    ticker->invoke_repeating("Tick", 1.0f, 0.5f);
    fx.frames(59);
    EXPECT_EQ(ticker->calls, 0);
    fx.frames(1);
    EXPECT_EQ(ticker->calls, 1);
    fx.frames(60);
    EXPECT_EQ(ticker->calls, 3);
}

TEST_F(Routines, ScaleZeroFreezesRoutinesTimedCallsAndFixedStepsWhilePerFrameCallsGoOn) {
    ticker->start_routine(ticker->two_waits());
    ticker->invoke_repeating("Tick", 0.1f, 0.1f);
    fx.world->set_time_scale(0);
    int updates = ticker->updates, fixed = ticker->fixed;
    fx.frames(300);
    EXPECT_EQ(ticker->updates, updates + 300);
    EXPECT_EQ(ticker->fixed, fixed);
    EXPECT_EQ(ticker->calls, 0);
    EXPECT_EQ(ticker->steps.size(), 1u);
    EXPECT_EQ(fx.world->time().delta, 0.0f);
    fx.world->set_time_scale(1);
    // Time spent at scale zero counts for nothing: the 0.5 s wait still needs these 30 frames.
    fx.frames(30);
    EXPECT_EQ(ticker->steps.size(), 2u);
    EXPECT_GT(ticker->calls, 0);
}

TEST_F(Routines, FixedStepsNeverVaryAndAreCappedPerFrame) {
    int before = ticker->fixed;
    fx.frames(50, 0.02f); // one step a frame
    EXPECT_EQ(ticker->fixed - before, 50);
    before = ticker->fixed;
    fx.frames(1, 1.0f); // a stall: real time is capped at 0.1 s, so 5 steps
    EXPECT_EQ(ticker->fixed - before, 5);
    EXPECT_FLOAT_EQ(fx.world->time().delta, 0.1f);
}

} // namespace

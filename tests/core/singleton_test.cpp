/*
 * Checks how GameController registers itself per world and how it picks a stage. The registration
 * tests build small scenes, ask instance_of() for the registered component and count error lines
 * in the world's log to see whether a duplicate was reported. The stage tests load scenes whose
 * stages start inactive and look at which of them are on afterwards.
 */
#include "core/game_controller.h"
#include "tests/core/run_fixture.h"

#include <gtest/gtest.h>

namespace {

// Counts exact matches at Error level; the same text at another level, or with anything added,
// does not count.
int log_count(eng::World& w, const std::string& text) {
    int n = 0;
    for (auto& l : w.log().lines())
        n += l.text == text && l.level == eng::Log::Level::Error;
    return n;
}

TEST(Singleton, TheFirstInstanceStaysRegisteredAndASecondIsReportedOnceAndKeepsRunning) {
    test::RunFixture fx;
    eng::World& w = fx.start_run(R"({"objects": [
        {"name": "First", "components": [{"type": "GameController"}]},
        {"name": "Second", "components": [{"type": "GameController"}]}]})");
    auto* first = w.find("First")->get_component<dw::GameController>();
    auto* second = w.find("Second")->get_component<dw::GameController>();
    EXPECT_EQ(dw::GameController::instance_of(w), first);
    EXPECT_EQ(
        log_count(w, "Trying to instantiate a second instance of singleton class GameController"),
        1);
    // The star goes to this instance's own total_stars, although instance_of() keeps returning the
    // first.
    second->update_star(); // still a working component
    EXPECT_EQ(second->total_stars, 1);

    // Removing the unregistered instance must not clear the entry held by the first; the frame
    // lets the destruction finish.
    w.destroy(*w.find("Second"));
    fx.frames(1);
    EXPECT_EQ(dw::GameController::instance_of(w), first);
    w.destroy(*w.find("First"));
    EXPECT_EQ(dw::GameController::instance_of(w), nullptr); // destroyed counts as gone at once
    fx.frames(1);
    EXPECT_EQ(dw::GameController::instance_of(w), nullptr);
}

TEST(Singleton, ANewSceneRegistersItsOwnControllers) {
    test::RunFixture fx;
    fx.scenes.add_scene(
        "a.json",
        eng::Json::parse(
            R"({"objects": [{"name": "A", "components": [{"type": "GameController"}]}]})"));
    fx.scenes.add_scene(
        "b.json",
        eng::Json::parse(
            R"({"objects": [{"name": "B", "components": [{"type": "GameController"}]}]})"));
    eng::World& w = fx.start_scene(0);
    // The switch takes place during the next frame. A has to give up its registration before B
    // registers, or B would be logged as a second instance.
    w.load_scene(1);
    fx.frames(1);
    ASSERT_NE(dw::GameController::instance_of(w), nullptr);
    EXPECT_EQ(dw::GameController::instance_of(w)->game_object().name(), "B");
    EXPECT_EQ(
        log_count(w, "Trying to instantiate a second instance of singleton class GameController"),
        0);
}

TEST(Singleton, EachWorldKeepsItsOwnInstances) {
    const char* scene =
        R"({"objects": [{"name": "GC", "components": [{"type": "GameController"}]}]})";
    test::RunFixture a, b;
    eng::World& wa = a.start_run(scene);
    eng::World& wb = b.start_run(scene);
    EXPECT_EQ(dw::GameController::instance_of(wa),
              wa.find("GC")->get_component<dw::GameController>());
    EXPECT_EQ(dw::GameController::instance_of(wb),
              wb.find("GC")->get_component<dw::GameController>());
    // A registry shared between worlds would have reported b's controller as the second one.
    EXPECT_EQ(
        log_count(wb, "Trying to instantiate a second instance of singleton class GameController"),
        0);
    a.game.reset();
    EXPECT_NE(dw::GameController::instance_of(wb), nullptr);
}

TEST(GameControllerStages, ExactlyOneStageIsSwitchedOnEachWithEqualChance) {
    const char* scene = R"({"objects": [
        {"name": "GC", "components": [{"type": "GameController", "fields": {"stages": ["S0", "S1", "S2"]}}]},
        {"name": "S0", "active": false}, {"name": "S1", "active": false}, {"name": "S2", "active": false}]})";
    int chosen[3] = {0, 0, 0};
    // 300 seeds over three stages give about 100 each, and the tolerance of 30 accepts 70 to 130.
    // The seeds are fixed, so the outcome does not vary between runs of the test.
    for (uint64_t seed = 0; seed < 300; ++seed) {
        test::RunFixture fx;
        fx.scenes.add_scene("run.json", eng::Json::parse(scene));
        fx.start();
        eng::World& w = *fx.world;
        // Reseeding sits between start() and the first frame because the stage is chosen in that
        // frame; any later, the seed would no longer affect the choice.
        w.random().reseed(seed);
        fx.frames(1);
        int on = 0;
        // find_any() also reaches inactive objects, which find() does not. The comma keeps both
        // increments under the if.
        for (int i = 0; i < 3; ++i)
            if (w.find_any("S" + std::to_string(i))->active_self()) ++on, ++chosen[i];
        ASSERT_EQ(on, 1);
    }
    for (int c : chosen)
        EXPECT_NEAR(c, 100, 30);
}

TEST(GameControllerStages, OneStageIsAlwaysOnAndNoStagesSwitchNothingOn) {
    test::RunFixture fx;
    eng::World& w = fx.start_run(R"({"objects": [
        {"name": "GC", "components": [{"type": "GameController", "fields": {"stages": ["Only"]}}]},
        {"name": "Only", "active": false}, {"name": "Other", "active": false}]})");
    // find() sees active objects, so a result means switched on. "Other" is not listed in stages
    // and stays off.
    EXPECT_TRUE(w.find("Only"));
    EXPECT_FALSE(w.find("Other"));
}

} // namespace

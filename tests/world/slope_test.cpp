/*
 * Lays ground segments down a slope, takes them away behind, and switches off stages that have
 * scrolled out of the camera's view, checking each against worked positions. The fixture registers
 * one segment template and one sprite; a case then starts a small JSON scene, moves a marker
 * object or the camera, runs frames, and reads back what the world holds. Moves take effect in the
 * frames run after them, so the order of move, frame and check matters. One case starts no run and
 * checks the scene data through validation alone.
 */
#include "platform/render/camera.h"
#include "tests/core/run_fixture.h"
#include "world/platform_generator.h"
#include "world/stage.h"
#include "world/visible_obj.h"

#include <gtest/gtest.h>

namespace {

// The set-up fills the asset and scene libraries but starts no world, because a scene names the
// template and sprite by key and they must be there before it is started.
struct Slope : ::testing::Test {
    test::RunFixture fx;
    void SetUp() override {
        fx.assets.add_sprite({"box", "", 100, 100});
        // The box height of 4 is the number the expected positions rest on: a generator's step is
        // this height plus its distanceBetween.
        fx.scenes.add_template("segment", "templates/segment.json",
                               eng::Json::parse(R"({"objects": [
            {"name": "Segment", "components": [
              {"type": "BoxCollider2D", "fields": {"size": [5.625, 4]}},
              {"type": "PlatformDestoyer"}]}]})"));
    }
    // Heights come in the order the world lists its objects. The checks compare whole lists, so
    // they rely on earlier segments being listed first.
    std::vector<float> segment_heights() {
        std::vector<float> out;
        for (eng::GameObject* o : fx.world->objects())
            if (o->name() == "Segment") out.push_back(o->transform().position().y);
        return out;
    }
};

TEST_F(Slope, TheGeneratorLaysOneSegmentAFrameDownhillUntilItIsNoLongerAboveThePoint) {
    // The step is 4 + 0.5 = 4.5, so the generator goes from 0 to -4.5 in frame 0.
    fx.start_run(R"({"objects": [
        {"name": "Generator", "position": [0, 0], "components": [{"type": "PlatformGenerator",
           "fields": {"thePlatform": "segment", "generationPoint": "Lead", "distanceBetween": 0.5}}]},
        {"name": "Lead", "position": [0, -10]}]})");
    // Frame 0 has run: the set-up read the template's height, and the first step was taken.
    EXPECT_EQ(segment_heights(), std::vector<float>{-4.5f});
    fx.frames(1);
    EXPECT_EQ(segment_heights(), (std::vector<float>{-4.5f, -9.0f}));
    // At -9 the generator is still above -10, so it takes one more full step and ends past the
    // point, at -13.5.
    fx.frames(1);
    EXPECT_EQ(segment_heights(), (std::vector<float>{-4.5f, -9.0f, -13.5f}));
    fx.frames(5); // now below the point: no more
    EXPECT_EQ(segment_heights().size(), 3u);
    // Level with the point: still no step.
    fx.world->find("Lead")->transform().set_position({0, -13.5f, 0});
    fx.frames(1);
    EXPECT_EQ(segment_heights().size(), 3u);
    // Now -13.5 is above -13.6 by a tenth, which is enough for one whole step more.
    fx.world->find("Lead")->transform().set_position({0, -13.6f, 0});
    fx.frames(1);
    EXPECT_EQ(segment_heights().size(), 4u);
}

// A step that does not go downhill would lay a segment on every frame of the run.
TEST_F(Slope, AGeneratorWhoseStepDoesNotGoDownhillIsRefusedWithTheScene) {
    // With a height of 4 the gaps give steps of -4, 0, 0.5 and 4. A step of exactly 0 is refused
    // too, as the generator would never get below its point.
    struct Case {
        float gap;
        bool refused;
    } cases[] = {{-8, true}, {-4, true}, {-3.5f, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        fx.scenes.add_scene("run.json", eng::Json::parse(R"({"objects": [
            {"name": "Generator", "components": [{"type": "PlatformGenerator", "fields": {
               "thePlatform": "segment", "generationPoint": "Generator", "distanceBetween": )" +
                                                         std::to_string(c.gap) + "}}]}]}"));
        std::string refused;
        try {
            fx.scenes.validate(fx.types, fx.assets);
        } catch (const eng::SceneError& e) {
            // The text stays empty when validation throws nothing, and that is how an accepted gap
            // is told apart below.
            refused = e.what();
        }
        if (c.refused)
            EXPECT_NE(refused.find("run.json: object 'Generator', component 'PlatformGenerator', "
                                   "field 'distanceBetween': the segment's length (4.000000) plus "
                                   "this gap"),
                      std::string::npos)
                << refused;
        else
            EXPECT_EQ(refused, "");
        // The next case registers run.json again, so the library is replaced by an empty one. That
        // drops the segment template as well, and SetUp puts it back.
        fx.scenes = eng::SceneLibrary();
        SetUp();
    }
}

TEST_F(Slope, ASegmentGoesOnlyOnceItLiesStrictlyAboveTheDestructionPoint) {
    fx.start_run(R"({"objects": [
        {"name": "Generator", "position": [0, 0], "components": [{"type": "PlatformGenerator",
           "fields": {"thePlatform": "segment", "generationPoint": "Lead", "distanceBetween": 0}}]},
        {"name": "Lead", "position": [0, -10]},
        {"name": "platformDestructionPoint", "position": [0, 10]}]})");
    // With no gap the step is 4. Frame 0 laid -4, these frames add -8 and -12, and the third lays
    // nothing because -12 is already below -10.
    fx.frames(3);
    ASSERT_EQ(segment_heights(), (std::vector<float>{-4, -8, -12}));
    // The point is put level with the middle segment: -4 is above it and goes, while -8 is equal
    // and stays.
    fx.world->find("platformDestructionPoint")->transform().set_position({0, -8, 0});
    fx.frames(1);
    EXPECT_EQ(segment_heights(), (std::vector<float>{-8, -12}));
}

// A stage of three sprites in the camera's view; moving the camera away makes them leave it. (A
// sprite under another sprite would go dark with it and never report, so C hangs under a group.)
const char* stage_scene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Stage", "components": [{"type": "Stage"}]},
    {"name": "A", "parent": "Stage", "position": [0, 1], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "box"}}]},
    {"name": "B", "parent": "Stage", "position": [0, 0], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "box"}}]},
    {"name": "Group", "parent": "Stage"},
    {"name": "C", "parent": "Stage/Group", "position": [0, -1], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "box"}}]}]})";

TEST_F(Slope, AStageSwitchesOffWhenAllItsSpritesHaveLeftTheViewAndShowsThemAllWhenSwitchedOnAgain) {
    eng::World& w = fx.start_run(stage_scene);
    fx.frames(1);
    auto* stage = w.find("Stage")->get_component<dw::Stage>();
    ASSERT_EQ(stage->sprites().size(), 3u);
    // The scene text gives these sprites no VisibleObj, yet each must have one by now that names
    // this stage, including C, which is a grandchild.
    for (const char* path : {"Stage/A", "Stage/B", "Stage/Group/C"})
        EXPECT_EQ(w.find(path)->get_component<dw::VisibleObj>()->owner_stage(), stage);
    eng::Transform& cam = w.find("Main Camera")->transform();
    // The camera drops: A (top) leaves first and switches itself off.
    cam.set_position({0, -5, -10});
    fx.frames(1);
    EXPECT_FALSE(w.find_any("Stage/A")->active_self());
    EXPECT_EQ(stage->disappeared(), 1);
    cam.set_position({0, -20, -10});
    fx.frames(1);
    // B's report and C's: the third switches the stage off and the count is back at 0; the
    // sprite whose report did it stays switched on itself.
    EXPECT_FALSE(w.find_any("Stage")->active_self());
    EXPECT_EQ(stage->disappeared(), 0);
    int still_on = 0;
    // The sum is checked, not a named sprite, so the case does not depend on whether B or C
    // reports last.
    for (const char* path : {"Stage/A", "Stage/B", "Stage/Group/C"})
        still_on += w.find_any(path)->active_self();
    EXPECT_EQ(still_on, 1);

    // The camera returns before the stage is switched on, so that the next frame sees the sprites
    // again and they can leave the view a second time.
    cam.set_position({0, 0, -10});
    w.find_any("Stage")->set_active(true);
    for (const char* path : {"Stage/A", "Stage/B", "Stage/Group/C"})
        EXPECT_TRUE(w.find_any(path)->active_in_hierarchy());
    fx.frames(1);
    cam.set_position({0, -20, -10});
    fx.frames(1);
    // Going off again shows that the count started afresh: three new reports were needed.
    EXPECT_FALSE(w.find_any("Stage")->active_self());
}

// Far lies at -50 and the camera goes from 0 up to 30, so it never comes into view and never
// reports leaving. The stage's count therefore stops at 1 of 2.
TEST_F(Slope, ASpriteNeverSeenKeepsItsStageOnAndOneOutsideAnyStageJustSwitchesItselfOff) {
    eng::World& w = fx.start_run(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Stage", "components": [{"type": "Stage"}]},
        {"name": "Seen", "parent": "Stage", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "box"}}]},
        {"name": "Far", "parent": "Stage", "position": [0, -50], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "box"}}]},
        {"name": "Loner", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "box"}},
           {"type": "VisibleObj", "fields": {"belongToStage": false}}]}]})");
    // Seen and Loner need this frame in view before the camera moves off, since a sprite that was
    // never in view does not switch itself off.
    fx.frames(1);
    w.find("Main Camera")->transform().set_position({0, 30, -10});
    fx.frames(2);
    EXPECT_TRUE(w.find_any("Stage")->active_self());
    EXPECT_FALSE(w.find_any("Stage/Seen")->active_self());
    EXPECT_TRUE(w.find_any("Stage/Far")->active_self());
    EXPECT_FALSE(w.find_any("Loner")->active_self());
    EXPECT_EQ(w.find_any("Stage")->get_component<dw::Stage>()->disappeared(), 1);
}

} // namespace

/*
 * Runs boxes through a small physics world and counts the contact calls their objects hear: one
 * per touch, at its start, on both sides. A test places boxes, steps the world, changes something,
 * steps again and compares counts or tags. Boxes are triggers one unit wide unless a test says
 * otherwise, so two on the same line overlap when their centres are less than 1 apart. The
 * parameterized suites vary the trigger flags, the way a box is switched off, the way it is
 * changed, and what an object does in the middle of a delivery.
 */
#include "tests/physics/physics_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace {

using test::ContactCounter;
using test::ContactReaction;

struct Contacts : test::PhysicsFixture {};

// Boxes are placed by hand, not pushed, so a touch begins at the step that follows a move. The
// tags show that both calls on each side came from the other box.
TEST_F(Contacts, AMovingBoxReportsOncePerTouchNotEveryStep) {
    eng::Collider& mover = box("Mover", {-3, 0, 0});
    eng::Collider& target = box("Target", {0, 0, 0});
    steps(2);
    EXPECT_EQ(counter(mover).calls, 0);

    // Half a unit of overlap, held for five steps: a call at every step would give 5 instead of 1.
    move(mover, {-0.5f, 0, 0});
    steps(5);
    EXPECT_EQ(counter(mover).calls, 1);
    EXPECT_EQ(counter(target).calls, 1);

    // The two steps out here let the physics see the boxes apart. Without them the box would go
    // from one overlap straight to another, and there would be no second touch to count.
    move(mover, {3, 0, 0});
    steps(2);
    move(mover, {0.5f, 0, 0});
    steps(5);
    EXPECT_EQ(counter(mover).calls, 2);
    EXPECT_EQ(counter(mover).tags, (std::vector<std::string>{"Target", "Target"}));
    EXPECT_EQ(counter(target).tags, (std::vector<std::string>{"Mover", "Mover"}));
}

TEST_F(Contacts, BoxesThatStoodStillForSecondsStillTouch) {
    eng::Collider& mover = box("Mover", {-3, 0, 0});
    eng::Collider& target = box("Target", {0, 0, 0});
    steps(150); // three seconds standing still
    // Only the mover changes; the target has to be found by it although nothing has happened to
    // the target itself.
    move(mover, {0, 0, 0});
    steps(1);
    EXPECT_EQ(counter(target).calls, 1);
}

// Both newcomers reach the sleeper without moving their objects: one is switched on where it
// already overlaps, the other grows through its scale.
TEST_F(Contacts, ASleepingBoxIsTouchedByOneSwitchedOnOrGrownOntoIt) {
    eng::Collider& sleeper = box("Sleeper", {0, 0, 0});
    eng::Collider& hidden = box("Hidden", {0.5f, 0, 0});
    eng::Collider& grower = box("Grower", {0, -1.5f, 0}, {0.2f, 0.2f});
    // Switched off before the first step, so the overlap with the sleeper is not reported during
    // the long wait.
    hidden.game_object().set_active(false);
    steps(150); // long enough for the standing boxes to fall asleep
    EXPECT_EQ(counter(sleeper).calls, 0);

    hidden.game_object().set_active(true);
    steps(1);
    EXPECT_EQ(counter(sleeper).tags, std::vector<std::string>{"Hidden"});

    // Ten times 0.2 makes a box 2 on a side. Its top edge rises from -1.4 to -0.5, level with the
    // sleeper's bottom edge, so this relies on boxes that just meet counting as touching.
    grower.transform().set_local_scale({10, 10, 1});
    steps(1);
    EXPECT_EQ(counter(sleeper).tags, (std::vector<std::string>{"Hidden", "Grower"}));
}

TEST_F(Contacts, EveryComponentOfBothObjectsHearsTheOtherCollider) {
    eng::Collider& a = box("A", {0, 0, 0});
    eng::Collider& b = box("B", {0.5f, 0, 0});
    // counter() hands back a single component of an object, so this second one is reached through
    // its own pointer.
    auto* second = b.game_object().add_component<ContactCounter>();
    // Switched off components hear contacts too, so they may switch themselves on in response.
    second->set_enabled(false);
    steps(1);
    EXPECT_EQ(counter(a).tags, std::vector<std::string>{"B"});
    EXPECT_EQ(counter(b).tags, std::vector<std::string>{"A"});
    EXPECT_EQ(second->tags, std::vector<std::string>{"A"});
}

// One expected count serves for both boxes, since a pair is reported to both sides or to neither.
struct TriggerCase {
    bool a_trigger, b_trigger;
    int expected;
};

struct TriggerFlags : test::PhysicsFixture, ::testing::WithParamInterface<TriggerCase> {};

// The boxes overlap by a quarter of their area throughout. Three steps are run so that a repeated
// report would push the count past 1.
TEST_P(TriggerFlags, APairReportsOnlyWhenOneOfItsBoxesIsATrigger) {
    const TriggerCase& tc = GetParam();
    eng::Collider& a = box("A", {0, 0, 0}, {1, 1}, tc.a_trigger);
    eng::Collider& b = box("B", {0.5f, 0.5f, 0}, {1, 1}, tc.b_trigger);
    steps(3);
    EXPECT_EQ(counter(a).calls, tc.expected);
    EXPECT_EQ(counter(b).calls, tc.expected);
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerFlags,
                         ::testing::Values(TriggerCase{true, false, 1}, TriggerCase{false, true, 1},
                                           TriggerCase{true, true, 1},
                                           TriggerCase{false, false, 0}));

// The function works both ways despite the field's name: the test calls it with false to switch
// off and with true to switch on again.
struct SwitchCase {
    const char* name;
    void (*off)(eng::Collider&, bool on);
};

struct SwitchingOff : test::PhysicsFixture, ::testing::WithParamInterface<SwitchCase> {};

// Switching off must add no call, as the counters hear beginnings of touches and not ends. Neither
// box moves, so the second call can come only from the switching.
TEST_P(SwitchingOff, EndsTheTouchAndSwitchingOnAgainTouchesAnew) {
    eng::GameObject& holder = world->create_object("Holder");
    // The inner box hangs under a holder so that the case that switches the parent has one to
    // switch.
    eng::Collider& inner = box("Inner", {0, 0, 0}, {1, 1}, true, &holder);
    eng::Collider& outer = box("Outer", {0.5f, 0, 0});
    steps(2);
    ASSERT_EQ(counter(outer).calls, 1);

    GetParam().off(inner, false);
    steps(3);
    EXPECT_EQ(counter(outer).calls, 1);
    GetParam().off(inner, true);
    steps(3);
    EXPECT_EQ(counter(outer).calls, 2);
    EXPECT_EQ(counter(inner).calls, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SwitchingOff,
    ::testing::Values(
        SwitchCase{"Object", [](eng::Collider& c, bool on) { c.game_object().set_active(on); }},
        SwitchCase{"Parent",
                   [](eng::Collider& c, bool on) { c.game_object().parent()->set_active(on); }},
        SwitchCase{"Collider", [](eng::Collider& c, bool on) { c.set_enabled(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The change also receives the fixture, so that it can run steps of its own between its parts.
struct ChangeCase {
    const char* name;
    void (*change)(eng::Collider& mover, test::PhysicsFixture& t);
};

struct ChangedBox : test::PhysicsFixture, ::testing::WithParamInterface<ChangeCase> {};

// A box is looked at again only when something tells the physics that it changed: every way of
// bringing it onto a sleeping target, from three units to its left, must do so.
TEST_P(ChangedBox, IsBroughtInLineAtTheNextStep) {
    // The holder stays at the world's origin, so the mover's local position equals its world
    // position until a case moves the holder.
    eng::GameObject& holder = world->create_object("Holder");
    eng::Collider& mover = box("Mover", {-3, 0, 0}, {1, 1}, true, &holder);
    eng::Collider& target = box("Target", {0, 0, 0});
    steps(150); // both asleep
    GetParam().change(mover, *this);
    steps(1);
    EXPECT_EQ(counter(target).tags, std::vector<std::string>{"Mover"});
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ChangedBox,
    ::testing::Values(ChangeCase{"MovedByItsParent",
                                 [](eng::Collider& c, test::PhysicsFixture&) {
                                     // The mover stands 3 to the left of its parent, so a parent
                                     // at x = 3 puts it at 0, on the target.
                                     c.game_object().parent()->transform().set_position({3, 0, 0});
                                 }},
                      ChangeCase{"Resized",
                                 [](eng::Collider& c, test::PhysicsFixture&) {
                                     // Seven wide around x = -3 reaches from -6.5 to 0.5, past the
                                     // target's left edge at -0.5.
                                     c.set_size({7, 1});
                                 }},
                      ChangeCase{"Offset",
                                 [](eng::Collider& c, test::PhysicsFixture&) {
                                     // Shifts the box from x = -3 to 0 while its object stays
                                     // where it is.
                                     c.set_offset({3, 0});
                                 }},
                      ChangeCase{"MovedWhileSwitchedOff",
                                 [](eng::Collider& c, test::PhysicsFixture& t) {
                                     // The steps before and after the move let the physics run
                                     // with the box off, so switching it on has to bring in a
                                     // position set in the meantime.
                                     c.set_enabled(false);
                                     t.steps(1);
                                     t.move(c, {0, 0, 0});
                                     t.steps(1);
                                     EXPECT_EQ(t.counter(c).calls, 0) << "no touch while off";
                                     c.set_enabled(true);
                                 }},
                      ChangeCase{"MovedWithItsParentWhileItWasOff",
                                 [](eng::Collider& c, test::PhysicsFixture& t) {
                                     eng::GameObject& parent = *c.game_object().parent();
                                     parent.set_active(false);
                                     t.steps(1);
                                     // A halfway stop: the mover is at x = -2 with its right edge
                                     // at -1.5, still clear of the target. The next move takes it
                                     // to 0, so a place remembered from this stop would miss.
                                     parent.transform().set_position({1, 0, 0});
                                     t.steps(1);
                                     parent.transform().set_position({3, 0, 0});
                                     t.steps(1);
                                     parent.set_active(true);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a box whose object hears contacts gets a dynamic body; a box of scenery is touched all
// the same, by a listener already there and when moved onto one. Once it starts listening, it
// hears the touches it is in at that moment as new ones, a step later.
TEST_F(Contacts, ABoxOfAnObjectThatDoesNotListenIsStillTouched) {
    // Makes a unit trigger box like the fixture's box(), but adds no ContactCounter, so its object
    // hears nothing.
    auto plain = [&](const char* name, eng::Vec3 at) -> eng::Collider& {
        eng::GameObject& o = world->create_object(name);
        o.set_tag(name);
        o.transform().set_position(at);
        auto* c = o.add_component<eng::Collider>();
        c->set_trigger(true);
        return *c;
    };
    eng::Collider& listener = box("Listener", {0, 0, 0});
    plain("Under", {0.5f, 0, 0});
    eng::Collider& rock = plain("Rock", {5, 0, 0});
    plain("Pebble", {5.5f, 0, 0}); // touches the rock, which nobody hears
    steps(150);                    // all asleep
    EXPECT_EQ(counter(listener).tags, std::vector<std::string>{"Under"});

    // The rock now spans -1 to 0. It overlaps the listener and meets Under, which spans 0 to 1,
    // edge to edge; that counts as a touch, which is why the late counter expects Under as well.
    move(rock, {-0.5f, 0, 0});
    steps(1);
    EXPECT_EQ(counter(listener).tags, (std::vector<std::string>{"Under", "Rock"}));

    auto* late = rock.game_object().add_component<ContactCounter>();
    steps(2);
    // Sorted in a copy because the order of touches heard in the same step is left open. The
    // original keeps its order for the check of its last entry.
    std::vector<std::string> heard = late->tags;
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"Listener", "Under"})) << "touching now";
    // The rock appears twice: its touch counts as new for the listener too, not just for the
    // component that was added late.
    EXPECT_EQ(counter(listener).tags, (std::vector<std::string>{"Under", "Rock", "Rock"}));
    // Back beside the pebble, whose touch nobody heard the first time. Now the rock has a counter,
    // so this is its third entry.
    move(rock, {5, 0, 0});
    steps(1);
    ASSERT_EQ(late->tags.size(), 3u);
    EXPECT_EQ(late->tags.back(), "Pebble");
}

// The second box overlaps its twin from the start, so silence during the first three steps comes
// from their sharing an object.
TEST_F(Contacts, TwoBoxesOfOneObjectNeverTouchEachOther) {
    eng::Collider& first = box("Twin", {0, 0, 0});
    auto* second = first.game_object().add_component<eng::Collider>();
    second->set_trigger(true);
    second->set_offset({0.3f, 0});
    steps(3);
    EXPECT_EQ(counter(first).calls, 0);
    // Spans -0.3 to 0.7 and so overlaps both twins, which span -0.5 to 0.5 and -0.2 to 0.8.
    eng::Collider& other = box("Other", {0.2f, 0, 0});
    steps(1);
    // One touch for each of the two boxes.
    EXPECT_EQ(counter(other).tags, (std::vector<std::string>{"Twin", "Twin"}));
    // Both twins share one object and one counter, which therefore hears the other box twice.
    EXPECT_EQ(counter(first).calls, 2);
}

// The collider is added while its object is already off, so it has had no active moment before the
// switch.
TEST_F(Contacts, AnObjectMadeSwitchedOffTouchesOnlyOnceSwitchedOn) {
    eng::GameObject& o = world->create_object("Late");
    o.set_active(false);
    auto* late = o.add_component<eng::Collider>();
    late->set_trigger(true);
    eng::Collider& other = box("Other", {0, 0, 0});
    steps(3);
    EXPECT_EQ(counter(other).calls, 0);
    o.set_active(true);
    steps(1);
    // The object was given a name but no tag, so the other side reads the default one.
    EXPECT_EQ(counter(other).tags, std::vector<std::string>{"Untagged"});
}

// Spoils position, rotation and scale in turn. Each is put right just before the next is spoiled,
// with no step between, so no step sees the box whole until the end.
TEST_F(Contacts, ABoxWithNoFinitePlaceSitsOutUntilItHasOne) {
    eng::Collider& lost = box("Lost", {0, 0, 0});
    eng::Collider& other = box("Other", {0.5f, 0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Done before the first step, so the box has no usable place when the physics first meets it.
    lost.transform().set_local_position({nan, 0, 0});
    steps(2);
    lost.transform().set_local_position({0, 0, 0});
    lost.transform().set_local_rotation(inf);
    steps(2);
    lost.transform().set_local_rotation(0);
    lost.transform().set_local_scale({inf, 1, 1});
    steps(2);
    EXPECT_EQ(counter(other).calls, 0);
    // All three values are finite again and the boxes overlap by half a unit, so the touch is
    // reported now, once.
    lost.transform().set_local_scale({1, 1, 1});
    steps(2);
    EXPECT_EQ(counter(other).calls, 1);
}

TEST_F(Contacts, NoStepRunsAtTimeScaleZeroSoNothingIsReported) {
    eng::Collider& a = box("A", {-3, 0, 0});
    eng::Collider& b = box("B", {0, 0, 0});
    steps(1);
    // Set before the move, so the overlap exists only while time stands still. The twenty frames
    // add up to a third of a second, enough for many steps at normal speed.
    world->set_time_scale(0);
    move(a, {0, 0, 0});
    for (int i = 0; i < 20; ++i)
        world->frame(1.0f / 60.0f);
    EXPECT_EQ(counter(a).calls, 0);
    // The overlap is still there, so the first step after time resumes reports it.
    world->set_time_scale(1);
    steps(1);
    EXPECT_EQ(counter(a).calls, 1);
    EXPECT_EQ(counter(b).calls, 1);
}

// The act is carried out by whichever object holds the reaction, so "other" and "self" both have
// to come out as the hub.
struct ReactionCase {
    const char* name;
    bool hub_reacts; // the hub acts on itself, else each spoke acts on the hub
    ContactReaction::Act act;
};

struct DeliveryReactions : test::PhysicsFixture, ::testing::WithParamInterface<ReactionCase> {};

// A hub touches two spokes in the same step. Whichever pair goes first takes the hub out of
// play, so the other pair is skipped.
TEST_P(DeliveryReactions, APairWhoseObjectWasTakenOutByAnEarlierDeliveryIsSkipped) {
    const ReactionCase& rc = GetParam();
    eng::Collider& hub = box("Hub", {-3, 0, 0});
    // The spokes end at -0.1 and 0.1, so they do not touch each other. A hub at 0 reaches from
    // -0.5 to 0.5 and overlaps both at once.
    eng::Collider& left = box("Left", {-0.6f, 0, 0});
    eng::Collider& right = box("Right", {0.6f, 0, 0});
    if (rc.hub_reacts) {
        hub.game_object().add_component<ContactReaction>()->act = rc.act;
    } else {
        left.game_object().add_component<ContactReaction>()->act = rc.act;
        right.game_object().add_component<ContactReaction>()->act = rc.act;
    }
    std::vector<std::string> journal; // the hub may be gone by the time it is read
    for (eng::Collider* c : {&hub, &left, &right})
        counter(*c).journal = &journal;
    steps(1);
    move(hub, {0, 0, 0});
    // More steps than the touch needs, so that the skipped pair would show up if it were delivered
    // late.
    steps(4);
    // Two entries mean one whole pair: both its sides are heard even when the first of them takes
    // the hub out. A second pair would add more. Which spoke comes first, and which side of the
    // pair, is left open.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_TRUE(journal == (std::vector<std::string>{"Hub<-Left", "Left<-Hub"}) ||
                journal == (std::vector<std::string>{"Left<-Hub", "Hub<-Left"}) ||
                journal == (std::vector<std::string>{"Hub<-Right", "Right<-Hub"}) ||
                journal == (std::vector<std::string>{"Right<-Hub", "Hub<-Right"}))
        << ::testing::PrintToString(journal);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, DeliveryReactions,
    ::testing::Values(
        ReactionCase{"SpokesDestroyHub", false, ContactReaction::Act::DestroyOther},
        ReactionCase{"SpokesSwitchHubOff", false, ContactReaction::Act::SwitchOtherOff},
        ReactionCase{"HubDestroysItself", true, ContactReaction::Act::DestroySelf},
        ReactionCase{"HubSwitchesItselfOff", true, ContactReaction::Act::SwitchSelfOff}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

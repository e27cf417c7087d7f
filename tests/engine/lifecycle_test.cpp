#include "tests/engine/probe.h"
#include "tests/support/world_fixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using test::Probe;

// Makes a copy of its template in its first per-frame call.
class Spawner : public eng::Component {
  public:
    const eng::SceneData* what = nullptr;
    static void describe(eng::TypeBuilder<Spawner>& t) { t.field("what", &Spawner::what); }
    void update() override {
        if (what && !done_) world().instantiate(*what, {}, 0);
        // The flag is set even when no template is given, so a later assignment to what makes no
        // copy.
        done_ = true;
    }

  private:
    bool done_ = false;
};

// In its first activation, switches another object on, or gives it a Probe.
class Switcher : public eng::Component {
  public:
    eng::Ref<eng::GameObject> switchOn;
    eng::Ref<eng::GameObject> giveProbe;
    static void describe(eng::TypeBuilder<Switcher>& t) {
        t.field("switchOn", &Switcher::switchOn)
            .optional("the test's files leave it empty where they do not wire it")
            .field("giveProbe", &Switcher::giveProbe)
            .optional("the test's files leave it empty where they do not wire it");
    }
    void awake() override {
        if (switchOn) switchOn->set_active(true);
        if (giveProbe) giveProbe->add_component<Probe>();
    }
};

// Journals its calls as "<object><place on it>:<call>"; a test hooks into its set-up and its
// per-frame call.
class Tracer : public eng::Component {
  public:
    // Left empty, a hook does nothing. Tracers added by a hook have none of their own, so the
    // additions do not repeat themselves.
    std::function<void()> on_start, on_update;
    static void describe(eng::TypeBuilder<Tracer>&) {}
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void start() override {
        note("start");
        if (on_start) on_start();
    }
    void update() override {
        note("update");
        if (on_update) on_update();
    }
    void late_update() override { note("late"); }
    void on_destroy() override { note("destroy"); }

  private:
    void note(const char* what) {
        // The place separates several Tracers on one object: the second one on B writes
        // "B1:start". Nothing is written while no journal is set.
        if (Probe::journal)
            Probe::journal->push_back(game_object().name() + std::to_string(place()) + ":" + what);
    }
};

// Journals what its scene sees of the frames: each physics step, and each frame's input.
class Sensor : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<Sensor>&) {}
    void fixed_update() override { note("step"); }
    void update() override {
        const eng::Input& in = world().input();
        note(std::string("frame") + (in.pointer_went_down() ? " down" : "") +
             (in.pointer_held() ? " held" : "") + (in.key_went_down(eng::Key::Tap) ? " key" : ""));
    }

  private:
    void note(const std::string& what) {
        if (Probe::journal) Probe::journal->push_back(what);
    }
};

struct Lifecycle : ::testing::Test {
    test::WorldFixture fx;
    std::vector<std::string> journal;

    void SetUp() override {
        Probe::journal = &journal;
        fx.types.add<Probe>("Probe");
        fx.types.add<Spawner>("Spawner");
        fx.types.add<Switcher>("Switcher");
        fx.types.add<Tracer>("Tracer");
        fx.types.add<Sensor>("Sensor");
    }
    void TearDown() override {
        fx.world.reset();
        Probe::journal = nullptr;
    }
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

TEST_F(Lifecycle, LoadedSceneActivatesEveryObjectBeforeAnySetUp) {
    fx.scenes.add_scene("a.json", eng::Json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe"}]},
        {"name": "B", "parent": "A", "components": [{"type": "Probe"}]},
        {"name": "Off", "active": false, "components": [{"type": "Probe"}]},
        {"name": "C", "components": [{"type": "Probe"}]}]})"));
    fx.start();
    fx.frames(1);
    // Every active object gets awake and enable before the first start, and every start comes
    // before the first update. Off is inactive and hears nothing.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"A:awake", "A:enable", "B:awake", "B:enable", "C:awake",
                                        "C:enable", "A:start", "B:start", "C:start", "A:update",
                                        "B:update", "C:update", "A:late", "B:late", "C:late"}));
    // Re-activation sends on-enable again but never a second awake or set-up.
    fx.world->find_any("Off")->set_active(true);
    // Switching A off and on also reaches its child B, while both count as already set up and get
    // no second start.
    fx.world->find("A")->set_active(false);
    fx.world->find_any("A")->set_active(true);
    fx.frames(1);
    // Off is woken at once by set_active, but its start waits for the frame. Its updates then fall
    // between B and C, its place in the scene and not the order of activation.
    EXPECT_EQ(take(), (std::vector<std::string>{"Off:awake", "Off:enable", "A:disable", "B:disable",
                                                "A:enable", "B:enable", "Off:start", "A:update",
                                                "B:update", "Off:update", "C:update", "A:late",
                                                "B:late", "Off:late", "C:late"}));
}

TEST_F(Lifecycle, ObjectMadeMidFrameIsSetUpBeforeItsFirstFrameAndNotUpdatedInTheFrameItWasMade) {
    fx.scenes.add_template(
        "thing", "templates/thing.json",
        eng::Json::parse(R"({"objects": [{"name": "Thing", "components": [{"type": "Probe"}]}]})"));
    fx.scenes.add_scene("a.json", eng::Json::parse(R"({"objects": [
        {"name": "S", "components": [{"type": "Spawner", "fields": {"what": "thing"}}]}]})"));
    fx.start();
    fx.frames(1);
    // The copy made during update is awake at once but gets no start, update or late call in that
    // frame. All three follow in the next one.
    EXPECT_EQ(take(), (std::vector<std::string>{"Thing:awake", "Thing:enable"}));
    fx.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"Thing:start", "Thing:update", "Thing:late"}));
}

TEST_F(Lifecycle, DestroyedObjectIsAbsentAtOnceAndGoneAtTheEndOfTheFrameWithItsChildren) {
    fx.scenes.add_scene("a.json", eng::Json::parse(R"({"objects": [
        {"name": "P", "tag": "Thing", "components": [{"type": "Probe"}]},
        {"name": "Kid", "parent": "P", "components": [{"type": "Probe"}]},
        {"name": "Q", "tag": "Thing"}]})"));
    eng::World& w = fx.start();
    fx.frames(1);
    take();
    eng::GameObject* p = w.find("P");
    w.destroy(*p);
    EXPECT_EQ(w.find("P"), nullptr);
    EXPECT_EQ(w.find("P/Kid"), nullptr);
    EXPECT_EQ(w.find_with_tag("Thing")->name(), "Q");
    // The lookup by component type also skips both doomed objects, although they are not freed
    // until the frame ends.
    EXPECT_EQ(w.find_first<Probe>(), nullptr);
    EXPECT_TRUE(take().empty()); // nothing runs yet
    fx.frames(1);
    // The parent finishes disable and destroy before its child begins.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"P:disable", "P:destroy", "Kid:disable", "Kid:destroy"}));
    EXPECT_EQ(w.objects().size(), 1u);
}

// An object switched on, or a component added, by an earlier object of the same activation pass
// is reached again by the pass itself; it still hears one on-enable.
TEST_F(Lifecycle, EachSwitchOnGivesExactlyOneOnEnableEvenInsideTheActivationPass) {
    struct Case {
        const char* what;
        const char* switcher_fields;
        bool as_template;
    } cases[] = {
        {"scene load, a later object switched on", R"({"switchOn": "T/Later"})", false},
        {"scene load, a later object given a component", R"({"giveProbe": "T/Later"})", false},
        {"scene load, its own object given a component", R"({"giveProbe": "T"})", false},
        {"template copy, a later object switched on", R"({"switchOn": "T/Later"})", true},
        {"template copy, a later object given a component", R"({"giveProbe": "T/Later"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Spawner holds a plain pointer to template data, so the old world goes before the library
        // is replaced. The take() after it discards the calls made by that teardown.
        fx.world.reset();
        fx.scenes = eng::SceneLibrary{};
        take();
        // When switching, Later starts inactive with a Probe. Otherwise it starts active and
        // without components, and the Probe is added by the Switcher.
        bool switching = std::string(c.switcher_fields).find("switchOn") != std::string::npos;
        eng::Json batch = {
            {"objects",
             {{{"name", "T"},
               {"components",
                {{{"type", "Switcher"}, {"fields", eng::Json::parse(c.switcher_fields)}}}}},
              {{"name", "Later"},
               {"parent", "T"},
               {"active", !switching},
               {"components",
                switching ? eng::Json::parse(R"([{"type": "Probe"}])") : eng::Json::array()}}}}};
        if (c.as_template) {
            fx.scenes.add_template("t", "templates/t.json", batch);
            fx.scenes.add_scene("a.json", eng::Json::parse(R"({"objects": [
                {"name": "S", "components": [{"type": "Spawner", "fields": {"what": "t"}}]}]})"));
        } else {
            fx.scenes.add_scene("a.json", batch);
        }
        fx.start();
        // A template copy is made in the first frame and set up in the second, so three frames
        // cover both kinds of case.
        fx.frames(3);
        std::vector<std::string> calls = take();
        // The quotes matter: "T" matches only the case aimed at the Switcher's own object, while
        // "T/Later" does not contain it. Switcher itself writes no journal, so the counts belong
        // to the Probe.
        std::string who =
            std::string(c.switcher_fields).find("\"T\"") != std::string::npos ? "T" : "Later";
        EXPECT_EQ(std::count(calls.begin(), calls.end(), who + ":awake"), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), who + ":enable"), 1)
            << testing::PrintToString(calls);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), who + ":start"), 1);
    }
}

// The set-up and per-frame passes keep scene order (objects as made, then each object's
// components in order) while their own calls add components ahead of them and behind them,
// destroy what comes later, and while a component waits, switched off, for its set-up.
TEST_F(Lifecycle, PassesKeepSceneOrderWhileTheirCallsChangeWhatTheyWalk) {
    eng::World& w = fx.start_empty();
    auto make = [&](const char* name) -> Tracer& {
        return *w.create_object(name).add_component<Tracer>();
    };
    Tracer& a = make("A");
    Tracer& b = make("B");
    make("C");
    Tracer& d = make("D");
    // D is awake but switched off before its first set-up pass, so its start stays pending through
    // the next three frames.
    d.set_enabled(false);
    eng::Ref<eng::GameObject> a_obj(&a.game_object()), b_obj(&b.game_object());
    eng::Ref<eng::GameObject> c_obj(w.find("C"));
    b.on_start = [&] { b_obj->add_component<Tracer>(); }; // on its own object, mid set-up
    int b_updates = 0;
    b.on_update = [&] {
        if (++b_updates == 1) {
            a_obj->add_component<Tracer>(); // behind the pass
            c_obj->add_component<Tracer>(); // ahead of it
        } else if (b_updates == 2) {
            w.destroy(*c_obj); // ahead of it, in the same pass
        }
    };
    take();

    fx.frames(1); // set-up only: the objects join the per-frame passes at the frame's end
    // B1, added while B0 is being set up, is started in the same pass, ahead of C0. D0 is absent
    // because it is disabled.
    EXPECT_EQ(take(), (std::vector<std::string>{"A0:start", "B0:start", "B1:awake", "B1:enable",
                                                "B1:start", "C0:start"}));
    fx.frames(1);
    // A1 and C1 wake immediately but are not updated in this frame, wherever they lie relative to
    // B0. B1 was added in the frame before and now takes part.
    EXPECT_EQ(take(), (std::vector<std::string>{"A0:update", "B0:update", "A1:awake", "A1:enable",
                                                "C1:awake", "C1:enable", "B1:update", "C0:update",
                                                "A0:late", "B0:late", "B1:late", "C0:late"}));
    fx.frames(1);
    // C1 still gets its start because the set-up pass runs before B0 destroys C. After that
    // neither C0 nor C1 is updated, and their disable and destroy calls close the frame.
    EXPECT_EQ(take(), (std::vector<std::string>{"A1:start", "C1:start", "A0:update", "A1:update",
                                                "B0:update", "B1:update", "A0:late", "A1:late",
                                                "B0:late", "B1:late", "C0:disable", "C0:destroy",
                                                "C1:disable", "C1:destroy"}));
    d.set_enabled(true); // still waiting for its set-up
    fx.frames(1);
    // Enabling is heard at once. D is not a new object, so its start and its first update come in
    // the same frame.
    EXPECT_EQ(take(), (std::vector<std::string>{"D0:enable", "D0:start", "A0:update", "A1:update",
                                                "B0:update", "B1:update", "D0:update", "A0:late",
                                                "A1:late", "B0:late", "B1:late", "D0:late"}));
}

TEST_F(Lifecycle, UnloadingASceneSendsDestroyCallsAndTheNextSceneStartsFresh) {
    fx.scenes.add_scene(
        "a.json",
        eng::Json::parse(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})"));
    fx.scenes.add_scene(
        "b.json",
        eng::Json::parse(R"({"objects": [{"name": "B", "components": [{"type": "Probe"}]}]})"));
    eng::World& w = fx.start();
    fx.frames(1);
    take();
    w.load_scene(1);
    fx.frames(1);
    // The scene is replaced at the start of the frame: A gets no further update, its destroy call
    // comes before B wakes, and B runs a complete first frame.
    EXPECT_EQ(take(), (std::vector<std::string>{"A:disable", "A:destroy", "B:awake", "B:enable",
                                                "B:start", "B:update", "B:late"}));
    EXPECT_EQ(w.scene_index(), 1);
}

// A replay of a run starts in a fresh world, its scene loading within the first frame; the run
// itself loaded after the home screen's frames, part way to a physics step, and in a frame whose
// input went to the home screen. Both must see the same frames.
TEST_F(Lifecycle, ASceneLoadedAfterAnotherSeesTheFramesOfOneLoadedInAFreshWorld) {
    for (const char* name : {"a.json", "b.json"})
        fx.scenes.add_scene(name, eng::Json::parse(R"({"objects": [
            {"name": "S", "components": [{"type": "Sensor"}]}]})"));
    fx.start();
    fx.frames(4); // 4/60 s: two steps, and two thirds of a third left over
    fx.world->input().press({10, 10});
    fx.frames(1);
    take();
    fx.world->load_scene(1);
    fx.world->input().key(eng::Key::Tap); // meant for the scene being left
    fx.frames(6);
    std::vector<std::string> after_another = take();

    test::WorldFixture fresh;
    fresh.types.add<Sensor>("Sensor");
    fresh.scenes.add_scene("b.json", eng::Json::parse(R"({"objects": [
        {"name": "S", "components": [{"type": "Sensor"}]}]})"));
    fresh.start();
    fresh.frames(6);
    EXPECT_EQ(after_another, take());
    EXPECT_EQ(std::count(after_another.begin(), after_another.end(), "step"), 5)
        << "six frames of 1/60 s are five steps of 1/50 s from a fresh start";
    EXPECT_EQ(std::count(after_another.begin(), after_another.end(), "frame"), 6)
        << "no input of the old scene's reaches the new one";
}

} // namespace

/*
 * Checks the four dress components with one set of tests, driven by a table of their type, field,
 * key and method names. DressRig builds a scene with a single dressed part, opens it on a real
 * preferences store in a temporary directory, and presses the swap method by name. Each test then
 * compares the stored index with the picture on the part, since the two must agree after a press
 * and after a reload.
 */
#include "app/register_types.h"
#include "platform/render/sprite_renderer.h"
#include "tests/store/open_store.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world_fixture.h"

#include <gtest/gtest.h>

namespace {

// The four dress components differ only in their names.
struct Part {
    const char* type;
    // The scene fields that take the object to dress and the list of its pictures.
    const char* part_field;
    const char* options_field;
    // The preference under which the chosen index is stored.
    const char* key;
    // The method that steps to the next option, looked up by this name in press().
    const char* swap;
};
const Part parts[] = {
    {"PlayerCustomizeHat", "partHat", "optionsHats", "PlayerHat", "SwapHat"},
    {"PlayerCustomizeGoggles", "partGoggles", "optionsGoggles", "PlayerGoggles", "SwapGoggles"},
    {"PlayerCustomizeHead", "partHead", "optionsHead", "PlayerHead", "SwapHead"},
    {"PlayerCustomizeScarf", "partScarf", "optionsScarf", "PlayerScarf", "SwapScarf"},
};

// One dressed part that starts out showing the picture "start", with `options` pictures o0, o1 ...
struct DressRig {
    // Members are destroyed in reverse order, so the store is closed before the directory holding
    // its file goes.
    test::TempDir dir{"dress"};
    test::OpenStore store{dir / "driftwell.db"};
    test::WorldFixture fx;
    const Part& part;

    DressRig(const Part& p, int options, std::optional<int> start_index = std::nullopt) : part(p) {
        app::register_all_types(fx.types);
        fx.assets.add_sprite({"start", "", 34, 34});
        eng::Json list = eng::Json::array();
        for (int i = 0; i < options; ++i) {
            fx.assets.add_sprite({"o" + std::to_string(i), "", 34, 34});
            list.push_back("o" + std::to_string(i));
        }
        eng::Json fields = {{p.part_field, "Part"}, {p.options_field, list}};
        // Left out of the scene when not given, so the component keeps its own starting counter.
        if (start_index) fields["index"] = *start_index;
        eng::Json scene = {{"objects",
                            {{{"name", "Part"},
                              {"components",
                               {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "start"}}}},
                                {{"type", p.type}, {"fields", fields}}}}}}}};
        fx.scenes.add_scene("run.json", scene);
    }
    // Ends the world while the store whose preferences it was given is still open.
    ~DressRig() { fx.world.reset(); }

    void open(std::optional<int> stored = std::nullopt) {
        if (stored) store.prefs.set_int(part.key, *stored);
        fx.start();
        // Comes between the start and the first frame, so that frame already runs on the
        // preferences of this rig.
        fx.world->services().provide(&store.prefs);
        fx.frames(1);
    }
    void reload() {
        fx.world->load_scene(0);
        fx.frames(1);
    }
    int press() {
        eng::Component& c = *fx.world->find("Part")->get_component(part.type);
        c.type().method(part.swap)->call(c, 0);
        fx.frames(1);
        // -100 is no index that a test expects, so a press that stores nothing fails the
        // comparison instead of passing as 0.
        return store.prefs.get_int(part.key, -100);
    }
    std::string shown() const {
        return fx.world->find("Part")->get_component<eng::SpriteRenderer>()->sprite->name;
    }
};

TEST(Dress, PressesCycleThroughTheOptionsAndThePartShowsTheStoredOne) {
    struct Case {
        int options;
        std::vector<int> stored; // after each press
        std::vector<std::string> shown;
    } cases[] = {
        {4, {1, 2, 3, 0, 1}, {"o1", "o2", "o3", "o0", "o1"}},
        {1, {0, 0, 0}, {"o0", "o0", "o0"}},
        {0, {0, 0}, {"start", "start"}}, // nothing to show: the part keeps its picture
    };
    for (const Part& p : parts)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.type) + " with " + std::to_string(c.options));
            DressRig rig(p, c.options);
            rig.open();
            EXPECT_EQ(rig.shown(), c.options ? "o0" : "start"); // nothing stored: the first
            for (size_t i = 0; i < c.stored.size(); ++i) {
                // With four options the index runs 1, 2, 3 and wraps to 0. With one option it
                // stays 0, and with none it must also stay 0, where a plain remainder by the count
                // would divide by zero.
                EXPECT_EQ(rig.press(), c.stored[i]);
                EXPECT_EQ(rig.shown(), c.shown[i]);
            }
        }
}

TEST(Dress, AStoredChoiceOutsideTheOptionsLeavesThePartAsItIs) {
    for (const Part& p : parts)
        for (int stored : {4, 5, -1}) {
            SCOPED_TRACE(std::string(p.type) + " stored " + std::to_string(stored));
            DressRig rig(p, 4);
            rig.open(stored);
            // More frames, to show that the part is not changed later either.
            rig.fx.frames(3);
            EXPECT_EQ(rig.shown(), "start");
        }
}

// After a load the first press goes on from the stored choice, whatever the scene's counter says;
// a stored choice naming no option starts the cycle at the first.
TEST(Dress, AfterALoadTheFirstPressGoesOnFromTheStoredChoice) {
    // The pairs are picked so that going on from the scene's counter gives another answer: with
    // counter 2 and stored 0 the press must give 1, not 3. Stored 3 wraps to 0. Stored -2 gives 0
    // rather than -1, as it names no option.
    struct Case {
        std::optional<int> start_index;
        int stored;
        int first_press;
    } cases[] = {{std::nullopt, 3, 0}, {0, 2, 3}, {2, 0, 1}, {3, 1, 2}, {9, 3, 0},
                 {-3, 2, 3},           {1, 7, 0}, {1, -2, 0}};
    for (const Part& p : parts)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.type) + " scene counter " +
                         std::to_string(c.start_index.value_or(-99)) + ", stored " +
                         std::to_string(c.stored));
            DressRig rig(p, 4, c.start_index);
            rig.open(c.stored);
            // The reload builds the component anew from the scene, so its counter is back at the
            // scene's value while the stored choice stays.
            rig.reload();
            EXPECT_EQ(rig.press(), c.first_press);
            EXPECT_EQ(rig.shown(), "o" + std::to_string(c.first_press));
            EXPECT_EQ(rig.press(), (c.first_press + 1) % 4) << "and on from there";
        }
}

} // namespace

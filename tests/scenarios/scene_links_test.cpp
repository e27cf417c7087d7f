/*
 * Loads copies of the shipped scenes and templates with the game's own types and assets, and
 * checks that a required link left empty is refused. A test changes or adds a file in its copy
 * first and loads afterwards, since the loader reads from disk. The outcome comes back as text,
 * empty on success, so one comparison covers both acceptance and the exact wording of a refusal.
 */
#include "app/game_content.h"
#include "platform/engine/assets.h"
#include "platform/engine/json.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The shipped scenes and templates, copied so that a test may change one file.
struct ShippedScenes {
    test::TempDir dir;
    // Initialised from `dir`, so it must stay declared after it: members are set up in declaration
    // order.
    fs::path scenes = dir / "scenes";
    app::GameContent content;

    ShippedScenes() {
        fs::copy(eng::data_root() / "scenes", scenes, fs::copy_options::recursive);
        app::add_game_types_and_assets(content);
    }
    void edit(const std::string& file, const std::function<void(eng::Json&)>& change) {
        eng::Json doc = eng::read_json_file(scenes / file);
        change(doc);
        // The temporary stream closes at the end of this statement, so a later load() reads the
        // whole file.
        std::ofstream(scenes / file) << doc.dump();
    }
    // The fields of the first component of `type` on the object named `object`.
    static eng::Json& fields(eng::Json& doc, const std::string& object, const std::string& type) {
        for (auto& o : doc["objects"])
            if (o["name"] == object)
                for (auto& c : o["components"])
                    if (c["type"] == type) return c["fields"];
        // A case naming an object or component that is not there fails its test here, instead of
        // leaving the file unchanged and passing as an optional link.
        throw std::runtime_error("no " + type + " on " + object);
    }
    // What loading them says: empty when they load.
    std::string load() {
        try {
            content.scenes.load(scenes, content.types, content.assets);
        } catch (const eng::SceneError& e) {
            // Only a SceneError becomes text; another exception escapes and fails the test.
            return e.what();
        }
        return "";
    }
};

TEST(SceneLinks, EveryShippedSceneAndTemplateLoadsWithItsLinksWired) {
    ShippedScenes shipped;
    EXPECT_EQ(shipped.load(), "");
    EXPECT_GT(shipped.content.scenes.scene_count(), 1);
    EXPECT_NE(shipped.content.scenes.find_template("snowball"), nullptr);
}

// One edit to one component's fields, and the start of the message expected from it; the shared
// ending is added when comparing.
struct LinkCase {
    const char* file;
    const char* object;
    const char* type;
    std::function<void(eng::Json& fields)> change;
    const char* refusal; // empty: the file still loads
};

TEST(SceneLinks, ALinkLeftEmptyIsRefusedNamingTheFileObjectComponentAndField) {
    const std::string why = "required, the component cannot work without it";
    // A link counts as empty both when its key is erased and when it is null, and a list is
    // checked item by item, counting from 0.
    const LinkCase cases[] = {
        // The star counter: without it a run collects stars and shows "0".
        {"run.json", "UIManager", "UIManager", [](eng::Json& f) { f.erase("starTxt"); },
         "run.json: object 'UIManager', component 'UIManager', field 'starTxt': "},
        {"run.json", "UIManager", "UIManager", [](eng::Json& f) { f["sound"] = nullptr; },
         "run.json: object 'UIManager', component 'UIManager', field 'sound': "},
        {"run.json", "GameController", "GameController",
         [](eng::Json& f) { f["stages"][1] = nullptr; },
         "run.json: object 'GameController', component 'GameController', field 'stages': item 1: "},
        // Optional links, each with its reason in the table, may be left out.
        {"templates/snowball.json", "Snowball", "Drift", [](eng::Json& f) { f.erase("picture"); },
         ""},
        {"run.json", "UIManager", "UIManager", [](eng::Json& f) { f["player"] = nullptr; }, ""},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.type);
        // A fresh copy for each case, so that one case's edit cannot cause the next one's refusal.
        ShippedScenes shipped;
        shipped.edit(c.file, [&](eng::Json& doc) {
            c.change(ShippedScenes::fields(doc, c.object, c.type));
        });
        std::string said = shipped.load();
        if (*c.refusal)
            EXPECT_EQ(said, c.refusal + why);
        else
            EXPECT_EQ(said, "");
    }
}

TEST(SceneLinks, ATemplateLeavingALinkEmptyIsRefusedLikeAScene) {
    ShippedScenes shipped;
    // The rig has a SortingGroup on the same object, yet the Yeti's own field is unset, and that
    // alone must be refused.
    std::ofstream(shipped.scenes / "templates" / "rig.json")
        << R"({"objects": [{"name": "Rig", "components": [{"type": "SortingGroup"},
              {"type": "Yeti", "fields": {"canMove": true}}]}]})";
    EXPECT_EQ(shipped.load(), "templates/rig.json: object 'Rig', component 'Yeti', field "
                              "'sortingGroup': required, the component cannot work without it");
}

} // namespace

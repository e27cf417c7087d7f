/*
 * Checks how scene and template files are read, checked and turned into live objects. Faulty input
 * must end in a SceneError whose message says where the fault is, while good input must give
 * components whose references, template pointers and wired calls reach the right objects. The
 * fixture supplies the type registry, the scene library and the world. Types and templates are
 * registered before a scene is validated or started, and tests that run through several cases give
 * each one a new library or a whole new fixture.
 */
#include "tests/support/temp_dir.h"
#include "tests/support/world_fixture.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Has a field for each kind of value the cases below fill in or get wrong: numbers, references, a
// template, a call list, a list of integers and an enum.
class Gadget : public eng::Component {
  public:
    float speed = 1;
    eng::Ref<eng::GameObject> target;
    eng::Ref<Gadget> peer;
    eng::Ref<eng::Transform> place;
    // Points at a template held by the library, not at an object in the scene. The file gives the
    // template's name, so "part" must read as what find_template("part") returns.
    const eng::SceneData* part = nullptr;
    eng::CallList onTap;
    std::vector<int> counts;
    enum class Mode : int { calm = 0, busy = 1 };
    Mode mode = Mode::calm; // a state: written as its number
    // Go adds 1 and GoBy adds its argument, so the total shows which of the wired calls ran.
    int went = 0;

    // The JSON below and the expected messages use these names, so renaming one here means
    // changing them as well.
    static void describe(eng::TypeBuilder<Gadget>& t) {
        t.field("speed", &Gadget::speed)
            .field("target", &Gadget::target)
            .optional("the test's files leave it empty where they do not wire it")
            .field("peer", &Gadget::peer)
            .optional("the test's files leave it empty where they do not wire it")
            .field("place", &Gadget::place)
            .optional("the test's files leave it empty where they do not wire it")
            .field("part", &Gadget::part)
            .field("onTap", &Gadget::onTap)
            .field("counts", &Gadget::counts)
            .field("mode", &Gadget::mode)
            .method("Go", &Gadget::Go)
            .method("GoBy", &Gadget::GoBy);
    }
    void Go() { went += 1; }
    // Takes an argument, so a wired call to it must carry "argument" in the file; one without it
    // is refused.
    void GoBy(int n) { went += n; }
};

// A component without fields. On Box it makes a "peer" of "Box" fail for the missing Gadget and
// not for a missing object.
class Plain : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<Plain>&) {}
};

struct SceneFiles : ::testing::Test {
    test::WorldFixture fx;
    void SetUp() override {
        fx.types.add<Gadget>("Gadget");
        fx.types.add<Plain>("Plain");
        add_part();
    }
    // Kept apart from SetUp because a test that replaces fx.scenes loses the template with the old
    // library, and must add it again before a field can name "part".
    void add_part() {
        fx.scenes.add_template("part", "templates/part.json",
                               eng::Json::parse(R"({"objects": [{"name": "Part"}]})"));
    }
    // A scene of two objects, the second with a Gadget whose fields are `fields`.
    std::string refusal(const std::string& gadget_fields, const std::string& extra_object = "") {
        // extra_object is pasted between Box and Dev, so it must end with its own comma; the empty
        // default leaves the list well formed.
        std::string text = R"({"objects": [{"name": "Box", "components": [{"type": "Plain"}]},)" +
                           extra_object +
                           R"({"name": "Dev", "components": [{"type": "Gadget", "fields": )" +
                           gadget_fields + "}]}]}";
        // The fault may be found while adding the scene or while validating it, and the caller
        // gets the message either way. Other exception types are not caught and fail the test.
        try {
            fx.scenes.add_scene("scenes/test.json", eng::Json::parse(text));
            fx.scenes.validate(fx.types, fx.assets);
        } catch (const eng::SceneError& e) {
            return e.what();
        }
        // Empty means the file was accepted. A case that expects a message then fails, as its text
        // cannot be found in an empty string.
        return "";
    }
};

TEST_F(SceneFiles, AFaultyFileIsRefusedWithOneMessageNamingFileObjectAndField) {
    // fields belongs to Dev's Gadget, extra is an object placed before Dev, and message is a part
    // the error must contain, so a case may leave out the common beginning. Positions in messages
    // count from 0: in [1, 2.5] the value refused is item 1.
    struct Case {
        const char* fields;
        const char* extra;
        const char* message;
    } cases[] = {
        {R"({"speed": "fast"})", "",
         "scenes/test.json: object 'Dev', component 'Gadget', field 'speed': expected a finite "
         "number, got \"fast\""},
        // Read as a 32-bit float, 1e39 is infinity.
        {R"({"speed": 1e39})", "", "field 'speed': expected a finite number, got 1e+39"},
        // An enum reads as its number, never by a name.
        {R"({"mode": "busy"})", "", "field 'mode': expected a 32-bit integer, got \"busy\""},
        {R"({"sped": 2})", "",
         "scenes/test.json: object 'Dev', component 'Gadget', field 'sped': unknown field"},
        {R"({"target": "Nowhere"})", "", "field 'target': no object has the path \"Nowhere\""},
        {R"({"peer": "Box"})", "", "field 'peer': the object \"Box\" has no Gadget component"},
        {R"({"part": "wheel"})", "", "field 'part': no template named \"wheel\""},
        {R"({"counts": [1, 2.5]})", "",
         "field 'counts': item 1: expected a 32-bit integer, got 2.5"},
        {R"({"onTap": [{"target": "Box", "component": "Gadget", "method": "Go"}]})", "",
         "field 'onTap': call 0: the object \"Box\" has no Gadget component"},
        {R"({"onTap": [{"target": "Dev", "component": "Gadget", "method": "Fly"}]})", "",
         "field 'onTap': call 0: Gadget has no operation \"Fly\""},
        {R"({"onTap": [{"target": "Dev", "component": "Gadget", "method": "GoBy"}]})", "",
         "field 'onTap': call 0: Gadget.GoBy takes one integer argument"},
        {"{}", R"({"name": "Odd", "components": [{"type": "Widget"}]},)",
         "scenes/test.json: object 'Odd', component 'Widget': unknown component type"},
        {"{}", R"({"name": "Lost", "parent": "Ghost"},)",
         "scenes/test.json: object 'Lost', field 'parent': no earlier object has the path 'Ghost'"},
        {"{}", R"({"name": "Bad", "colour": 3},)",
         "scenes/test.json: object 'Bad': unknown field 'colour'"},
        {"{}", R"({"name": "Far", "position": [1, "a"]},)",
         "scenes/test.json: object 'Far', field 'position': expected [x, y] or [x, y, z]"},
        {"{}", R"({"name": "Far", "position": [1e39, 1e39, 0]},)",
         "scenes/test.json: object 'Far', field 'position': expected [x, y] or [x, y, z] of "
         "finite numbers"},
        {"{}", R"({"name": "Turned", "rotation": -1e39},)",
         "scenes/test.json: object 'Turned', field 'rotation': expected a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields + std::string(" ") + c.extra);
        // Without a new library the scene of the case before would still be held, and its fault
        // could be the one reported.
        fx.scenes = eng::SceneLibrary();
        add_part();
        EXPECT_NE(refusal(c.fields, c.extra).find(c.message), std::string::npos)
            << refusal(c.fields, c.extra);
    }
}

TEST_F(SceneFiles, MalformedJsonOnDiskNamesTheFile) {
    // The nested text opens and closes 100000 brackets in proper pairs, so only its depth is at
    // fault. The byte \xff cannot occur in UTF-8. 1e400 is beyond the range of a double, so it
    // already fails as the text is read, whereas 1e39 above fits a double and is refused only at
    // its float field.
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"TrailingComma", R"({"objects": [ {"name": "A"}, ]})", "syntax error"},
        {"NestedDeep",
         R"({"objects": [{"name": "A", "tag": )" + std::string(100000, '[') +
             std::string(100000, ']') + "}]}",
         "nested deeper than 64 levels"},
        {"NotUtf8", "{\"objects\": [{\"name\": \"\xff\"}]}", "ill-formed UTF-8"},
        {"NumberTooLarge", R"({"objects": [{"name": "A", "rotation": 1e400}]})", "1e400"},
    };
    test::TempDir dir("scene files");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unnamed streams are closed at the end of their statements, so both files are
        // complete on disk before load reads them.
        std::ofstream(dir / "scenes.json") << R"(["broken.json"])";
        // Each case overwrites the same file; binary mode keeps its bytes exactly as given.
        std::ofstream(dir / "broken.json", std::ios::trunc | std::ios::binary) << c.text;
        try {
            fx.scenes = eng::SceneLibrary();
            fx.scenes.load(dir.path(), fx.types, fx.assets);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "a malformed file was accepted";
        } catch (const eng::SceneError& e) {
            EXPECT_NE(std::string(e.what()).find("broken.json: malformed JSON"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// The files are read side by side, yet the scenes keep the list's order and a fault is the one a
// reading in turn would meet first: the templates in name order, then the scenes as listed.
TEST_F(SceneFiles, LoadingKeepsTheListsOrderAndNamesTheFirstFault) {
    const std::string good = R"({"objects": [{"name": "A"}]})";
    const std::string bad = R"({"objects": [{"name": "A"}, ]})";
    // A null text stands for a file that scenes.json lists but that is never written. Where two
    // files are bad, the expected one comes first in reading order: a.json before m.json by the
    // list, and templates/u.json before z.json because templates go before scenes.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, const std::string*>> files; // path under the folder
        const char* refused;                                           // empty: loaded
    } cases[] = {
        {"AllGood",
         {{"z.json", &good}, {"a.json", &good}, {"m.json", &good}, {"templates/t.json", &good}},
         ""},
        {"BadSceneAfterBadScene",
         {{"z.json", &good}, {"a.json", &bad}, {"m.json", &bad}},
         "/a.json: malformed JSON"},
        {"BadTemplateBeforeBadScene",
         {{"z.json", &bad},
          {"a.json", &good},
          {"m.json", &good},
          {"templates/u.json", &bad},
          {"templates/t.json", &good}},
         "/templates/u.json: malformed JSON"},
        {"MissingScene",
         {{"z.json", &good}, {"a.json", nullptr}, {"m.json", &bad}},
         "/a.json: cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir("scene order");
        // Made for every case, since an ofstream does not create missing folders.
        std::filesystem::create_directories(dir.path() / "templates");
        // The list is deliberately not alphabetical: z, a, m can be told apart from the order a
        // sort by name would give.
        std::ofstream(dir / "scenes.json") << R"(["z.json", "a.json", "m.json"])";
        for (auto& [path, text] : c.files)
            if (text) std::ofstream(dir / path) << *text;
        fx.scenes = eng::SceneLibrary();
        std::string refused;
        try {
            fx.scenes.load(dir.path(), fx.types, fx.assets);
        } catch (const eng::SceneError& e) {
            refused = e.what();
        }
        // An empty string starts with its terminating zero, so this branch is taken only by cases
        // that expect a refusal.
        if (*c.refused) {
            EXPECT_NE(refused.find(c.refused), std::string::npos) << refused;
            continue;
        }
        EXPECT_EQ(refused, "");
        // Ends the test on a wrong count, so the loop below does not ask for a scene that is not
        // there.
        ASSERT_EQ(fx.scenes.scene_count(), 3);
        const char* listed[] = {"z.json", "a.json", "m.json"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(fx.scenes.scene(i)->file, listed[i]);
        // The template from templates/t.json is found by its file name without the extension.
        EXPECT_NE(fx.scenes.find_template("t"), nullptr);
    }
}

// Templates that name each other in a ring would go on making copies of one another for ever.
TEST_F(SceneFiles, TemplatesThatLeadBackToThemselvesAreRefused) {
    // In the ring, a names b and b names a. The accepted cases show what is not a ring: a chain a,
    // b, part that ends because Part has no components, and two templates that both name part.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> templates; // name, the Gadget's fields
        const char* message;                                        // empty: accepted
    } cases[] = {
        {"Itself",
         {{"loop", R"({"part": "loop"})"}},
         "templates/loop.json: object 'Loop', component 'Gadget', field 'part': template 'loop' "
         "leads back to itself"},
        {"ThroughAnother",
         {{"a", R"({"part": "b"})"}, {"b", R"({"part": "a"})"}},
         "leads back to itself"},
        {"AChainEndsSoIsFine", {{"a", R"({"part": "b"})"}, {"b", R"({"part": "part"})"}}, ""},
        {"TwoNamingOneIsFine", {{"a", R"({"part": "part"})"}, {"b", R"({"part": "part"})"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx.scenes = eng::SceneLibrary();
        // The accepted cases end at this template; without it they would be refused for an unknown
        // name.
        add_part();
        for (auto& [name, fields] : c.templates)
            fx.scenes.add_template(
                name, std::string("templates/") + name + ".json",
                eng::Json::parse(std::string(R"({"objects": [{"name": "Loop", "components": [)"
                                             R"({"type": "Gadget", "fields": )") +
                                 fields + "}]}]}"));
        std::string refused;
        try {
            // Runs after all the templates are added, so a may name b although b comes later. No
            // scene is needed for the templates to be checked.
            fx.scenes.validate(fx.types, fx.assets);
        } catch (const eng::SceneError& e) {
            refused = e.what();
        }
        if (*c.message)
            EXPECT_NE(refused.find(c.message), std::string::npos) << refused;
        else
            EXPECT_EQ(refused, "");
    }
}

TEST_F(SceneFiles, ReferencesResolveWithinTheFileAndWiredCallsReachTheirMethods) {
    // References are written as paths from the top of the file, so Lid under Box is "Box/Lid".
    // Each one names an object listed before Dev.
    fx.scenes.add_scene("scenes/good.json", eng::Json::parse(R"({"objects": [
        {"name": "Box", "components": [{"type": "Gadget"}]},
        {"name": "Lid", "parent": "Box", "position": [1, 2]},
        {"name": "Dev", "components": [{"type": "Gadget", "fields": {
            "speed": 2.5, "target": "Box/Lid", "peer": "Box", "place": "Box/Lid", "part": "part", "counts": [3, 4],
            "onTap": [{"target": "Box", "component": "Gadget", "method": "Go"},
                      {"target": "Box", "component": "Gadget", "method": "GoBy", "argument": 5}]}}]}]})"));
    eng::World& w = fx.start();
    fx.frames(1);
    Gadget* dev = w.find("Dev")->get_component<Gadget>();
    EXPECT_FLOAT_EQ(dev->speed, 2.5f);
    EXPECT_EQ(dev->target, w.find("Box/Lid"));
    EXPECT_EQ(dev->peer, w.find("Box")->get_component<Gadget>());
    EXPECT_EQ(dev->place, &w.find("Box/Lid")->transform());
    EXPECT_EQ(dev->part, fx.scenes.find_template("part"));
    EXPECT_EQ(dev->counts, (std::vector<int>{3, 4}));
    dev->onTap.invoke();
    // Both calls reach Box's Gadget: Go adds 1 and GoBy adds its argument 5, which makes 6.
    EXPECT_EQ(dev->peer->went, 6);
    // Box's Gadget is given no fields, so its call list counts as unassigned, while Dev's was set
    // by the file.
    EXPECT_FALSE(dev->peer->onTap.assigned);
    EXPECT_TRUE(dev->onTap.assigned);
}

// Copies are made from a template decoded once: each copy's references must still name its own
// objects, whether the library checked the template or it was added after the check, and a
// template named by a field is the one the library holds when the copy is made.
TEST_F(SceneFiles, EachCopyOfATemplateRefersToItsOwnObjects) {
    // T is the root, and paths inside the template start with its name. On Dev the Gadget comes
    // second, after Plain, but on T it comes first, so a component found by a wrong position would
    // show up.
    const char* holder = R"({"objects": [
        {"name": "T", "components": [{"type": "Gadget"}]},
        {"name": "Lid", "parent": "T"},
        {"name": "Dev", "parent": "T", "components": [{"type": "Plain"}, {"type": "Gadget", "fields": {
            "target": "T/Lid", "peer": "T", "place": "T/Lid", "part": "part",
            "onTap": [{"target": "T", "component": "Gadget", "method": "Go"}]}}]}]})";
    auto part = [](test::WorldFixture& f) {
        f.scenes.add_template("part", "templates/part.json",
                              eng::Json::parse(R"({"objects": [{"name": "Part"}]})"));
    };
    auto both = [&](test::WorldFixture& f) {
        part(f);
        f.scenes.add_template("holder", "templates/holder.json", eng::Json::parse(holder));
    };
    // after_check runs once the world has started and before any copy is made. The cases leave the
    // library alone, replace both templates, or replace only the part that holder names.
    struct Case {
        const char* name;
        std::function<void(test::WorldFixture&)> after_check;
    } cases[] = {{"checked", [](test::WorldFixture&) {}},
                 {"both added again after the check", both},
                 {"the part it names replaced after the check", part}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WorldFixture local;
        local.types.add<Gadget>("Gadget");
        local.types.add<Plain>("Plain");
        // The scene is empty, so the test's objects come from the template alone.
        local.scenes.add_scene("scenes/empty.json", eng::Json::parse(R"({"objects": []})"));
        both(local);
        eng::World& w = local.start();
        c.after_check(local);
        // Looked up only after after_check, which may have replaced the template under this name.
        const eng::SceneData& t = *local.scenes.find_template("holder");
        eng::GameObject& a = w.instantiate(t, {0, 0, 0}, 0);
        eng::GameObject& b = w.instantiate(t, {5, 0, 0}, 0);
        for (eng::GameObject* copy : {&a, &b}) {
            // Children are looked up from the copy itself, because both copies hold the same names
            // and a search of the whole world could not tell them apart.
            Gadget* dev = copy->find_child("Dev")->get_component<Gadget>();
            Gadget* root = copy->get_component<Gadget>();
            EXPECT_EQ(dev->target, copy->find_child("Lid"));
            EXPECT_EQ(dev->peer, root);
            EXPECT_EQ(dev->place, &copy->find_child("Lid")->transform());
            // Compared with the template the library holds now, which in the replaced cases is the
            // one added after the check.
            EXPECT_EQ(dev->part, local.scenes.find_template("part"));
            dev->onTap.invoke();
            // Each root is called by its own Dev only. If the second copy's call went to the first
            // copy's T, this root would still read 0.
            EXPECT_EQ(root->went, 1);
        }
        // Both pointers are fetched before the destroy, since lookups treat an object as absent
        // from that request on. No frame runs afterwards, so the first copy is not yet freed and
        // its fields can still be read.
        Gadget* gone = a.find_child("Dev")->get_component<Gadget>();
        Gadget* kept = b.find_child("Dev")->get_component<Gadget>();
        w.destroy(a);
        EXPECT_FALSE(gone->target || gone->peer || gone->place);
        EXPECT_TRUE(kept->target && kept->peer && kept->place);
    }
}

} // namespace

// A file made in code skips the loader's checks; a copy is made in file order, so a parent
// listed after its child is refused rather than read before it exists.
TEST_F(SceneFiles, AFileMadeInCodeWithAParentListedLaterIsRefused) {
    test::WorldFixture local;
    local.scenes.add_scene("scenes/empty.json", eng::Json::parse(R"({"objects": []})"));
    eng::World& w = local.start();
    // Filled in by hand as a loaded file would be: the child's path is its parent's path, a slash
    // and its own name.
    eng::SceneData data;
    data.file = "made-in-code.json";
    eng::ObjectData root, child;
    root.name = root.path = "Root";
    child.name = "Child";
    child.parent = "Root";
    child.path = "Root/Child";
    data.objects = {root, child};
    EXPECT_NO_THROW(w.instantiate(data, {0, 0, 0}, 0));
    // The same two objects in the other order: Child now comes before the Root it names, and
    // nothing else differs from the accepted data.
    data.objects = {child, root};
    EXPECT_THROW(w.instantiate(data, {0, 0, 0}, 0), eng::SceneError);
}

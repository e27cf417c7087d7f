// Every damaged copy of a scene file that a sweep makes is either a scene that passes every
// check or refused with the file's name and the place of the fault.
#include "app/register_types.h"
#include "platform/audio/sound_synth.h"
#include "platform/engine/assets.h"
#include "platform/engine/scene_data.h"
#include "tests/support/mutations.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// A message names the place when it points into the text (line and column) or at an object,
// a field or the top of the file.
bool names_a_place(const std::string& message) {
    for (const char* place : {"line ", "object '", "field '", "top-level", "\"objects\""})
        if (message.find(place) != std::string::npos) return true;
    return false;
}

TEST(SceneFileSweep, ADamagedSceneIsRefusedWithItsNameAndThePlace) {
    eng::TypeRegistry types;
    app::register_all_types(types);
    eng::Assets assets;
    assets.scan_sprites(eng::data_root() / "assets" / "sprites");
    eng::add_synthesised_sounds(assets);
    const std::string original = test::read_file(eng::data_root() / "scenes" / "demo.json");
    test::TempDir tmp("scene-sweep", test::fast_temp_base());
    const std::filesystem::path file = tmp / "demo.json";
    std::vector<std::string> faults;
    size_t refused = 0, tried = 0;
    test::for_each_mutation(original, test::sweep_bound(4096), [&](const test::Mutation& m) {
        ++tried;
        test::write_file(file, m.bytes);
        try {
            eng::SceneLibrary library;
            library.add_scene("demo.json", eng::read_json_file(file));
            library.validate(types, assets);
        } catch (const eng::SceneError& e) {
            ++refused;
            std::string message = e.what();
            if (message.find("demo.json") == std::string::npos || !names_a_place(message))
                faults.push_back(m.label + ": " + message);
        }
        if (test::read_file(file) != m.bytes) faults.push_back(m.label + ": the file was changed");
    });
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
    EXPECT_GT(refused, tried / 2);
    std::printf("%zu damaged copies of a scene tried, %zu refused\n", tried, refused);
}

} // namespace

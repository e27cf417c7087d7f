// The scene loader: any file is either a scene that passes every check or refused with a
// message that names it.
#include "app/register_types.h"
#include "fuzz/fuzz_input.h"
#include "platform/audio/sound_synth.h"
#include "platform/engine/assets.h"
#include "platform/engine/scene_data.h"

#include <set>
#include <utility>
#include <vector>

namespace {

struct Game {
    eng::TypeRegistry types;
    eng::Assets assets;
    // The real templates, so a scene may refer to them as the game's scenes do.
    std::vector<std::pair<std::string, eng::Json>> templates;
    fuzz::Scratch scratch;

    Game() {
        app::register_all_types(types);
        assets.scan_sprites(eng::data_root() / "assets" / "sprites");
        eng::add_synthesised_sounds(assets);
        std::set<std::filesystem::path> files;
        for (auto& e :
             std::filesystem::directory_iterator(eng::data_root() / "scenes" / "templates"))
            if (e.path().extension() == ".json") files.insert(e.path());
        for (auto& f : files)
            templates.emplace_back(f.stem().string(), eng::read_json_file(f));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    std::filesystem::path file = game.scratch.fresh() / "fuzzed.json";
    fuzz::write_bytes(file, fuzz::bytes(data, size));
    eng::SceneLibrary library;
    for (auto& [name, doc] : game.templates)
        library.add_template(name, "templates/" + name + ".json", doc);
    try {
        library.add_scene("fuzzed.json", eng::read_json_file(file));
        library.validate(game.types, game.assets);
    } catch (const eng::SceneError& e) {
        fuzz::require(std::string_view(e.what()).find("fuzzed.json") != std::string_view::npos,
                      "a refusal names the file");
    }
    return 0;
}

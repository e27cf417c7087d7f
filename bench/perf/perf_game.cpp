#include "bench/perf/perf_game.h"

#include "app/register_types.h"
#include "platform/audio/sound_synth.h"
#include "platform/ui/collect_ui.h"

namespace perf {

PerfGame::PerfGame(int scene, uint64_t seed) {
    log.set_echo(false);
    app::register_all_types(types);
    assets.scan_sprites(eng::data_root() / "assets" / "sprites");
    eng::add_synthesised_sounds(assets);
    scenes.load(eng::data_root() / "scenes", types, assets);
    world = std::make_unique<eng::World>(types, scenes, assets, log);
    world->random().reseed(seed);
    physics.install(*world);
    world->add_subsystem(ui);
    world->add_subsystem(visibility);
    renderer.set_sorting_layers(
        {"Background", "Default", "Scenery", "Shadows", "Items", "Character", "Effects"});
    renderer.set_ui_provider([this](eng::UiDrawList& list) { eng::collect_ui(*world, list); });
    world->services().provide(&renderer);
    world->add_subsystem(renderer);
    world->load_scene(scene);
}

PerfGame::~PerfGame() {
    world.reset();
}

void PerfGame::frame() {
    play();
    step();
}

void PerfGame::step() {
    world->frame(1.0f / 60.0f);
}

void PerfGame::warm_up(int frames) {
    for (int i = 0; i < frames; ++i)
        frame();
}

} // namespace perf

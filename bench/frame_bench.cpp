// Frame cost of the real scenes, headless: the engine, physics, visibility and the game's
// components, with the bot tapping. Run: build/driftwell_bench --benchmark_counters_tabular=true
#include "app/register_types.h"
#include "platform/audio/sound_synth.h"
#include "platform/automation/autoplay.h"
#include "platform/engine/assets.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/visibility.h"
#include "platform/ui/ui_system.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

struct Game {
    eng::TypeRegistry types;
    eng::Assets assets;
    eng::SceneLibrary scenes;
    eng::PhysicsWorld physics;
    eng::Visibility visibility;
    eng::UiSystem ui;
    std::unique_ptr<eng::World> world;
    eng::Autoplay bot{7};

    explicit Game(int scene) {
        app::register_all_types(types);
        assets.scan_sprites(eng::data_root() / "assets" / "sprites");
        eng::add_synthesised_sounds(assets);
        scenes.load(eng::data_root() / "scenes", types, assets);
        world = std::make_unique<eng::World>(types, scenes, assets);
        world->log().set_echo(false);
        physics.install(*world);
        world->add_subsystem(ui);
        world->add_subsystem(visibility);
        world->load_scene(scene);
    }
    ~Game() { world.reset(); }
    void frame() {
        bot.apply(*world);
        world->frame(1.0f / 60.0f);
    }
};

long peak_rss_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One frame of a run already under way (the countdown over and the slope moving).
void BM_RunSceneFrame(benchmark::State& state) {
    Game game(1);
    for (int i = 0; i < 600; ++i)
        game.frame();
    for (auto _ : state)
        game.frame();
    state.counters["objects"] = static_cast<double>(game.world->objects().size());
    state.counters["peak_rss_KiB"] = static_cast<double>(peak_rss_kib());
}
BENCHMARK(BM_RunSceneFrame)->Unit(benchmark::kMicrosecond);

// Loading the run scene: every object made and woken, ready for its first frame.
void BM_RunSceneLoad(benchmark::State& state) {
    Game game(1);
    game.frame();
    for (auto _ : state) {
        game.world->load_scene(1);
        game.frame();
    }
}
BENCHMARK(BM_RunSceneLoad)->Unit(benchmark::kMicrosecond);

} // namespace

/*
 * Builds a complete game in memory, loads one scene into it and advances it in fixed steps of a
 * sixtieth of a second.
 */
#include "bench/perf/perf_game.h"

namespace perf {

namespace {

app::GameContent& shipped(app::GameContent& content) {
    app::add_game_types_and_assets(content);
    app::load_game_scenes(content);
    return content;
}

app::GameOptions seeded(uint64_t seed) {
    app::GameOptions options = app::GameOptions::in_memory();
    options.seed = seed;
    return options;
}

} // namespace

// shipped() fills content while game is being initialised, so content must stay declared before
// game.
PerfGame::PerfGame(int scene, uint64_t seed)
    : game(shipped(content), seeded(seed)), world(&game.world()), renderer(game.renderer()),
      log(game.log()) {
    world->load_scene(scene);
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

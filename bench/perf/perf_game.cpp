#include "bench/perf/perf_game.h"

namespace perf {

namespace {

app::GameContent& shipped(app::GameContent& content) {
    app::add_game_types_and_assets(content);
    app::load_game_scenes(content);
    return content;
}

} // namespace

PerfGame::PerfGame(int scene)
    : game(shipped(content), app::GameOptions::in_memory()), world(&game.world()),
      renderer(game.renderer()), log(game.log()) {
    world->load_scene(scene);
}

void PerfGame::frame() {
    bot.apply(*world);
    world->frame(1.0f / 60.0f);
}

void PerfGame::warm_up(int frames) {
    for (int i = 0; i < frames; ++i)
        frame();
}

} // namespace perf

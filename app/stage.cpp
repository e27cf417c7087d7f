#include "app/stage.h"

#include "app/web_page.h"
#include "platform/audio/audio_device.h"
#include "platform/automation/directory_digest.h"
#include "platform/engine/assets.h"

#include <SDL.h>
#include <future>

namespace app {

void load_stage(Stage& stage, bool headless) {
    // A page gets a new thread only once its main thread is idle, so there the sounds are made
    // when first played.
    bool made_when_played = headless || WebPage::in_browser;
    add_game_types_and_assets(stage.content, made_when_played ? eng::SoundMaking::when_played
                                                              : eng::SoundMaking::in_background);
    load_game_scenes(stage.content);
    stage.scenes_digest = eng::directory_digest(eng::data_root() / "scenes");
}

void open_window(Stage& stage) {
    if (!stage.window) {
        stage.window = std::make_unique<eng::WindowDisplay>("Driftwell", eng::Screen{}, stage.log);
        stage.speaker = eng::open_audio_output(true, stage.log);
    }
    stage.window->reveal();
}

void load_stage_opening_window(Stage& stage) {
    eng::SoundDeviceOpening device;
    // Touches the stage's content only, and no log: the window has those.
    auto loading = std::async(std::launch::async, [&stage, &device] {
        load_stage(stage, false);
        device.open(stage.content.assets.sounds());
        // SDL keeps a thread's error text in storage it frees by itself only for its own.
        SDL_TLSCleanup();
    });
    try {
        stage.window = std::make_unique<eng::WindowDisplay>("Driftwell", eng::Screen{}, stage.log,
                                                            eng::WindowDisplay::Showing::later);
    } catch (...) {
        loading.wait();
        throw;
    }
    loading.get(); // a damaged scene stops the start here
    stage.speaker = device.take(stage.log);
}

} // namespace app

#include "app/program.h"

#include "app/frame_stats.h"
#include "app/game.h"
#include "app/quit_signals.h"
#include "platform/automation/autoplay.h"
#include "platform/automation/script_player.h"
#include "platform/render/sprite_screen_rect.h"
#include "platform/ui/ui_rect.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <memory>

namespace app {

namespace {

uint64_t seed_of(const Options& o) {
    if (o.seed) return *o.seed;
    // Headless runs replay exactly; a played game varies.
    if (o.headless) return 1;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

class Program {
  public:
    Program(const Options& options, FrameStats::Clock::time_point started)
        : options_(options), stats_(started) {}

    int run() {
        add_game_types_and_assets(content_, options_.headless ? eng::SoundMaking::when_played
                                                              : eng::SoundMaking::in_background);
        load_game_scenes(content_);
        if (options_.scene >= content_.scenes.scene_count()) {
            std::fprintf(stderr, "--scene %d: there are only %d scenes\n", options_.scene,
                         content_.scenes.scene_count());
            return 2;
        }
        std::vector<eng::ScriptEvent> script;
        if (options_.script) script = eng::load_script(*options_.script);

        game_ = std::make_unique<Game>(content_, game_options());
        play(eng::ScriptPlayer(std::move(script), script_hooks()));

        if (options_.stats) std::fputs(stats_.report().c_str(), stdout);
        // The store's writer reports to the log as it goes; the state at exit holds all it said.
        game_->database().flush();
        if (options_.dump) write_dump(*options_.dump);
        if (options_.screenshot) game_->renderer().write_screenshot(world(), *options_.screenshot);
        size_t failed_screenshots = game_->renderer().failed_screenshots();
        game_.reset();
        // An output asked for and not written is a failed run, whatever else went well.
        return failed_dumps_ + failed_screenshots == 0 ? 0 : 1;
    }

  private:
    GameOptions game_options() const {
        GameOptions o;
        o.headless = options_.headless;
        o.data_dir = options_.data_dir;
        o.seed = seed_of(options_);
        o.show_triggers = options_.show_triggers;
        // Headless runs replay byte for byte, whatever the date.
        if (options_.headless) o.today = 0;
        return o;
    }
    eng::World& world() { return game_->world(); }

    void play(eng::ScriptPlayer player) {
        std::optional<eng::Autoplay> bot;
        if (options_.autoplay) bot.emplace(seed_of(options_));
        // Frame 0 is the first frame of the start scene: its events find the scene in place.
        world().open_scene(options_.scene);
        eng::Renderer& renderer = game_->renderer();
        uint64_t last = SDL_GetPerformanceCounter();
        double ticks_per_us = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
        for (uint64_t n = 0; !options_.frames || n < *options_.frames; ++n) {
            uint64_t begin = SDL_GetPerformanceCounter();
            if (quit_signals_.requested() || !pump_events()) break;
            if (!player.apply(world())) break;
            if (bot) bot->apply(world());
            uint64_t now = SDL_GetPerformanceCounter();
            float measured =
                static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
            last = now;
            world().frame(options_.dt.value_or(options_.headless ? 1.0f / 60.0f : measured));
            double frame_us =
                static_cast<double>(SDL_GetPerformanceCounter() - begin) / ticks_per_us;
            stats_.add(frame_us - renderer.last_step_us(), renderer.last_draw_us());
        }
    }

    // False when the player closed the window. While it is minimised the loop sleeps here.
    bool pump_events() {
        eng::Display& display = game_->display();
        eng::PumpResult r = display.pump(world().input(), world().screen());
        while (r.minimised && !r.quit && !quit_signals_.requested()) {
            display.wait_for_event();
            r = display.pump(world().input(), world().screen());
        }
        return !r.quit;
    }

    eng::ScriptHooks script_hooks() {
        eng::ScriptHooks h;
        h.locate = [](const eng::GameObject& o) {
            if (auto r = eng::ui_screen_rect(o)) return r;
            return eng::sprite_screen_rect(o);
        };
        h.dialog_press = [this](const std::string& label) {
            return game_->outside().dialog().press_button(label);
        };
        h.dialog_cancel = [this] { return game_->outside().dialog().cancel(); };
        h.dump = [this](const std::filesystem::path& f) { write_dump(f); };
        h.screenshot = [this](const std::filesystem::path& f) {
            game_->renderer().request_screenshot(f);
        };
        return h;
    }

    void write_dump(const std::filesystem::path& file) {
        if (auto error = game_->write_dump(file)) {
            std::fprintf(stderr, "driftwell: dump not written: %s\n", error->c_str());
            ++failed_dumps_;
        }
    }

    const Options& options_;
    FrameStats stats_;
    QuitSignals quit_signals_;
    size_t failed_dumps_ = 0;
    GameContent content_;
    std::unique_ptr<Game> game_;
};

} // namespace

int run_program(const Options& options, std::chrono::steady_clock::time_point started) {
    try {
        return Program(options, started).run();
    } catch (const eng::SceneError& e) {
        std::fprintf(stderr, "driftwell: %s\n", e.what());
    } catch (const eng::ScriptError& e) {
        std::fprintf(stderr, "driftwell: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "driftwell: %s\n", e.what());
    }
    return 1;
}

} // namespace app

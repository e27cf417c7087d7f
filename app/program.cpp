#include "app/program.h"

#include "app/frame_stats.h"
#include "app/quit_signals.h"
#include "app/register_types.h"
#include "app/web_page.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/sound_synth.h"
#include "platform/automation/autoplay.h"
#include "platform/automation/platform_record.h"
#include "platform/automation/script_player.h"
#include "platform/automation/state_dump.h"
#include "platform/engine/assets.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/headless_display.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_screen_rect.h"
#include "platform/render/visibility.h"
#include "platform/render/window_display.h"
#include "platform/services/outside_services.h"
#include "platform/store/achievement_definitions.h"
#include "platform/store/achievements.h"
#include "platform/store/analytics.h"
#include "platform/store/data_directory.h"
#include "platform/store/database.h"
#include "platform/store/local_leaderboards.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/collect_ui.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "screens/home_addresses.h"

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

    // Everything before the first frame. An exit code when the game cannot start.
    std::optional<int> start() {
        register_all_types(types_);
        assets_.scan_sprites(eng::data_root() / "assets" / "sprites");
        // A page gets a new thread only once its main thread is idle, so there the sounds are
        // made when first played.
        bool made_when_played = options_.headless || WebPage::in_browser;
        eng::add_synthesised_sounds(assets_, made_when_played ? eng::SoundMaking::when_played
                                                              : eng::SoundMaking::in_background);
        scenes_.load(eng::data_root() / "scenes", types_, assets_);
        if (options_.scene >= scenes_.scene_count()) {
            std::fprintf(stderr, "--scene %d: there are only %d scenes\n", options_.scene,
                         scenes_.scene_count());
            return 2;
        }
        std::vector<eng::ScriptEvent> script;
        if (options_.script) script = eng::load_script(*options_.script);

        open_display();
        audio_ = eng::open_audio_output(!options_.headless, log_);
        open_store();
        world_ = std::make_unique<eng::World>(types_, scenes_, assets_, log_);
        world_->random().reseed(seed_of(options_));
        provide_services();
        install_subsystems();
        open_outside_services();

        player_.emplace(std::move(script), script_hooks());
        if (WebPage::in_browser) web_page_.emplace();
        if (options_.autoplay) bot_.emplace(seed_of(options_));
        // Frame 0 is the first frame of the start scene: its events find the scene in place.
        world_->open_scene(options_.scene);
        last_ = SDL_GetPerformanceCounter();
        return std::nullopt;
    }

    // What the frames leave behind, and the exit code.
    int finish() {
        if (options_.stats) std::fputs(stats_.report().c_str(), stdout);
        // The store's writer reports to the log as it goes; the state at exit holds all it said.
        database_->flush();
        if (options_.dump) write_dump(*options_.dump);
        if (options_.screenshot) renderer_->write_screenshot(*world_, *options_.screenshot);
        world_.reset();
        database_->flush();
        // An output asked for and not written is a failed run, whatever else went well.
        return failed_dumps_ + renderer_->failed_screenshots() == 0 ? 0 : 1;
    }

  private:
    void open_display() {
        if (options_.headless)
            display_ = std::make_unique<eng::HeadlessDisplay>(log_);
        else
            display_ = std::make_unique<eng::WindowDisplay>("Driftwell", eng::Screen{}, log_);
    }

    void open_store() {
        data_dir_ = eng::resolve_data_directory(options_.data_dir, "Driftwell", "Driftwell", log_);
        database_ = std::make_unique<eng::Database>(data_dir_ / "driftwell.db", log_);
        prefs_ = std::make_unique<eng::PrefsStore>(*database_, log_);
        rating_state_ = std::make_unique<eng::PrefsStore>(*database_, log_, "rating_prompt");
        achievements_ = std::make_unique<eng::Achievements>(
            eng::load_achievement_definitions(eng::data_root() / "assets" / "achievements.json"),
            data_dir_, log_, record_);
        leaderboards_ = std::make_unique<eng::LocalLeaderboards>(*database_);
        analytics_ = std::make_unique<eng::Analytics>(*database_, record_);
    }

    void provide_services() {
        eng::Services& s = world_->services();
        s.provide(&record_);
        s.provide(audio_.get());
        s.provide(prefs_.get());
        s.provide(achievements_.get());
        s.provide(leaderboards_.get());
        s.provide(analytics_.get());
    }

    void install_subsystems() {
        physics_.install(*world_);
        world_->add_subsystem(ui_);
        world_->add_subsystem(visibility_);
        renderer_ = std::make_unique<eng::Renderer>(*display_);
        renderer_->set_sorting_layers(sorting_layers());
        renderer_->set_ui_provider(
            [this](eng::UiDrawList& list) { eng::collect_ui(*world_, list); });
        world_->services().provide(renderer_.get());
        world_->add_subsystem(*renderer_);
        if (options_.show_triggers)
            renderer_->set_outline_provider([this] { return box_outlines(); });
    }
    std::vector<eng::WorldOutline> box_outlines() const {
        std::vector<eng::WorldOutline> out;
        for (eng::GameObject* o : world_->objects()) {
            if (!o->active_in_hierarchy()) continue;
            if (auto* box = o->get_component<eng::Collider>())
                out.push_back({box->world_corners(), box->is_trigger()
                                                         ? eng::Color{1, 0.85f, 0, 1}
                                                         : eng::Color{0.2f, 0.4f, 1, 1}});
        }
        return out;
    }

    void open_outside_services() {
        addresses_ = dw::HomeAddresses::from_environment(log_);
        world_->services().provide(&addresses_);
        eng::OutsideServicesSettings settings;
        settings.headless = options_.headless;
        settings.board_names = {"Longest Run",       "Most Stars",
                                "Lifetime Distance", "Casual Longest Run",
                                "Casual Most Stars", "Casual Lifetime Distance"};
        settings.rating = {"Enjoying Driftwell?",
                           "If you like sliding with us, would you rate the game? It takes a "
                           "moment and helps a lot.",
                           "RATE NOW",
                           "LATER",
                           "NO, THANKS",
                           addresses_.storePage,
                           3,
                           2};
        // Headless runs replay byte for byte, whatever the date.
        if (options_.headless) settings.today = [] { return int64_t{0}; };
        outside_ = std::make_unique<eng::OutsideServices>(*world_, record_, *rating_state_,
                                                          *leaderboards_, settings);
        achievements_->set_toast(outside_->achievement_toast());
        renderer_->set_view_offset_provider([this] { return outside_->camera_shaker().offset(); });
        renderer_->set_view_rotation_provider(
            [this] { return outside_->camera_shaker().rotation(); });
        outside_->orientation().set_on_change([this](eng::Orientation::Kind kind) {
            display_->set_orientation(kind == eng::Orientation::Kind::LandscapeLeft,
                                      world_->screen());
        });
    }

  public:
    // One frame; false when the run is over (the frame count reached, the window closed, a quit
    // asked for).
    bool step() {
        if (options_.frames && frames_done_ >= *options_.frames) return false;
        ++frames_done_;
        uint64_t begin = SDL_GetPerformanceCounter();
        if (quit_signals_.requested() || !pump_events()) return false;
        if (!player_->apply(*world_)) return false;
        if (bot_) bot_->apply(*world_);
        uint64_t now = SDL_GetPerformanceCounter();
        float measured =
            static_cast<float>(now - last_) / static_cast<float>(SDL_GetPerformanceFrequency());
        last_ = now;
        world_->frame(options_.dt.value_or(options_.headless ? 1.0f / 60.0f : measured));
        double ticks_per_us = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
        double frame_us = static_cast<double>(SDL_GetPerformanceCounter() - begin) / ticks_per_us;
        stats_.add(frame_us - renderer_->last_step_us(), renderer_->last_draw_us());
        answer_page();
        return true;
    }

  private:
    // In the browser, the page's test hook asks for dumps, and the data directory is copied to
    // the browser's storage each time the writers have put something new on the disk.
    void answer_page() {
        if (!web_page_) return;
        if (web_page_->wants_dump()) {
            write_dump(web_page_->dump_file());
            web_page_->dump_written();
        }
        web_page_->after_writes(database_->settled_writes() + achievements_->settled_saves());
    }

    // False when the player closed the window. While it is minimised the loop sleeps here (the
    // browser, which calls each frame, stops calling by itself).
    bool pump_events() {
        eng::PumpResult r = display_->pump(world_->input(), world_->screen());
        while (r.minimised && !r.quit && !quit_signals_.requested() && !WebPage::in_browser) {
            display_->wait_for_event();
            r = display_->pump(world_->input(), world_->screen());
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
            return outside_->dialog().press_button(label);
        };
        h.dialog_cancel = [this] { return outside_->dialog().cancel(); };
        h.dump = [this](const std::filesystem::path& f) { write_dump(f); };
        h.screenshot = [this](const std::filesystem::path& f) { renderer_->request_screenshot(f); };
        return h;
    }

    static eng::Json prefs_json(const eng::PrefsStore& store) {
        eng::Json values = eng::Json::object();
        for (auto& [key, value] : store.all())
            values[key] = value;
        return values;
    }

    void write_dump(const std::filesystem::path& file) {
        eng::DumpSources sources;
        sources.prefs = [this] { return prefs_json(*prefs_); };
        sources.dialog = [this] { return outside_->dialog().to_json(); };
        sources.platform = [this] {
            eng::Json platform = record_.to_json();
            platform["ratingPrompt"] = prefs_json(*rating_state_);
            return platform;
        };
        if (auto error = eng::write_dump(*world_, sources, file)) {
            std::fprintf(stderr, "driftwell: dump not written: %s\n", error->c_str());
            ++failed_dumps_;
        }
    }

    const Options options_; // a copy: in the browser the frames run after main has returned
    FrameStats stats_;
    std::optional<eng::ScriptPlayer> player_;
    std::optional<eng::Autoplay> bot_;
    uint64_t last_ = 0;
    uint64_t frames_done_ = 0;
    std::optional<WebPage> web_page_;
    QuitSignals quit_signals_;
    size_t failed_dumps_ = 0;
    eng::Log log_;
    eng::TypeRegistry types_;
    eng::Assets assets_;
    eng::SceneLibrary scenes_;
    eng::PlatformRecord record_;
    dw::HomeAddresses addresses_;
    std::unique_ptr<eng::Display> display_;
    std::unique_ptr<eng::AudioOutput> audio_;
    std::filesystem::path data_dir_;
    std::unique_ptr<eng::Database> database_;
    std::unique_ptr<eng::PrefsStore> prefs_;
    std::unique_ptr<eng::PrefsStore> rating_state_;
    std::unique_ptr<eng::Achievements> achievements_;
    std::unique_ptr<eng::LocalLeaderboards> leaderboards_;
    std::unique_ptr<eng::Analytics> analytics_;
    eng::PhysicsWorld physics_;
    eng::UiSystem ui_;
    eng::Visibility visibility_;
    std::unique_ptr<eng::Renderer> renderer_;
    std::unique_ptr<eng::OutsideServices>
        outside_; // outlives the World, which calls its subsystems
    std::unique_ptr<eng::World> world_;
};

} // namespace

int run_program(const Options& options, std::chrono::steady_clock::time_point started) {
    try {
        auto program = std::make_shared<Program>(options, started);
        if (std::optional<int> refused = program->start()) return *refused;
        if (WebPage::in_browser) {
            // The browser calls each frame; the program lives as long as the frames go on.
            run_in_browser([program] { return program->step(); }, [program] { program->finish(); });
            return 0;
        }
        while (program->step()) {
        }
        return program->finish();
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

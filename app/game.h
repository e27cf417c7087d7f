#pragma once

#include "app/game_content.h"
#include "platform/audio/audio_output.h"
#include "platform/automation/best_run_viewer.h"
#include "platform/engine/json_fwd.h"
#include "platform/engine/log.h"
#include "platform/engine/platform_record.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/display.h"
#include "platform/render/renderer.h"
#include "platform/render/visibility.h"
#include "platform/services/daily_seed.h"
#include "platform/services/outside_services.h"
#include "platform/store/achievements.h"
#include "platform/store/analytics.h"
#include "platform/store/data_folder_lock.h"
#include "platform/store/database.h"
#include "platform/store/local_leaderboards.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui_system.h"
#include "screens/home_addresses.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace app {

// What differs between the program, the benchmark and a test; everything else is built alike.
struct GameOptions {
    bool headless = true;
    // Preferences, records and achievements are kept in `data_dir`, or the platform's per-user
    // folder when it names none; with `keep_stored_state` off they live in memory only.
    bool keep_stored_state = true;
    std::optional<std::string> data_dir;
    uint64_t seed = 1;
    bool show_triggers = false;
    bool echo_log = true;
    // The device's answers, fixed for a replay or a test: the player's name (empty: the
    // system's user), today's date in days (none: the system's), the outside addresses (none:
    // the defaults, or the environment's).
    std::string player;
    std::optional<int64_t> today;
    std::optional<dw::HomeAddresses> addresses;

    // Headless, quiet, nothing kept and every answer of the device fixed: a benchmark or a test.
    static GameOptions in_memory();
};

// The one place a running game is put together: the display, the audio, the stored state, the
// World with its subsystems and the outside services, in the order each needs the others. The
// content must outlive it. No scene is open until the caller opens one.
class Game {
  public:
    Game(const GameContent& content, const GameOptions& options);
    // On a display and an audio output the caller keeps, such as a window shown across several
    // games; both must outlive this one.
    Game(const GameContent& content, const GameOptions& options, eng::Display& display,
         eng::AudioOutput& audio);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    eng::World& world() { return *world_; }
    const eng::World& world() const { return *world_; }
    eng::Log& log() { return log_; }
    eng::PlatformRecord& record() { return record_; }
    eng::Display& display() { return *display_; }
    eng::Renderer& renderer() { return *renderer_; }
    eng::Database& database() { return *database_; }
    eng::PrefsStore& prefs() { return *prefs_; }
    eng::Achievements& achievements() { return *achievements_; }
    eng::LocalLeaderboards& leaderboards() { return *leaderboards_; }
    eng::OutsideServices& outside() { return *outside_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }
    // False when the game plays in memory: asked to, or its data folder has another game.
    bool keeps_stored_state() const { return keeps_stored_state_; }

    // The state as the automation interface defines it; the reason when the file was not written.
    // `also` may add to its "platform" member what the caller knows of the outside.
    std::optional<std::string> write_dump(const std::filesystem::path& file,
                                          const std::function<void(eng::Json&)>& also = {});

    // Ends the World, its objects with it, while the stores stay open: what the caller added to
    // the World, such as a subsystem, may go after it. Nothing but the stores and the renderer's
    // counts may be asked for afterwards.
    void end_world();

  private:
    void assemble(const GameContent& content, const GameOptions& options);
    void open_store(const GameOptions& options);
    void take_data_dir();
    void provide_services();
    void install_subsystems(const GameOptions& options);
    void open_outside_services(const GameContent& content, const GameOptions& options);
    std::vector<eng::WorldOutline> box_outlines() const;

    eng::Log log_;
    eng::PlatformRecord record_;
    dw::HomeAddresses addresses_;
    eng::Calendar calendar_;
    std::unique_ptr<eng::Display> own_display_;
    std::unique_ptr<eng::AudioOutput> own_audio_;
    eng::Display* display_ = nullptr;   // our own, or the caller's
    eng::AudioOutput* audio_ = nullptr; // likewise
    std::filesystem::path data_dir_;
    std::unique_ptr<eng::DataFolderLock> folder_lock_; // while it lives, the folder is ours
    bool keeps_stored_state_ = false;
    // Another game held the data folder at start: the player is told on the screen too.
    bool data_dir_held_by_another_ = false;
    std::unique_ptr<eng::Database> database_;
    std::unique_ptr<eng::PrefsStore> prefs_;
    std::unique_ptr<eng::PrefsStore> rating_state_;
    std::unique_ptr<eng::Achievements> achievements_;
    std::unique_ptr<eng::LocalLeaderboards> leaderboards_;
    std::unique_ptr<eng::Analytics> analytics_;
    eng::NoBestRun no_best_run_; // until the caller provides replays to watch
    eng::PhysicsWorld physics_;
    eng::UiSystem ui_;
    eng::Visibility visibility_;
    std::unique_ptr<eng::Renderer> renderer_;
    std::unique_ptr<eng::OutsideServices> outside_; // outlives the World, which calls it
    std::unique_ptr<eng::World> world_;
};

} // namespace app

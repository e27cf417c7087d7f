/*
 * Builds a game from its content and options and wires the parts together. Both constructors
 * settle the display and the audio output, then go through the same assembly: stores, World,
 * services, subsystems, outside services. Later steps take pointers and references to what earlier
 * ones made, so the steps cannot be reordered freely. Much of the wiring is callbacks that capture
 * the game and read its state when called, not when installed.
 */
#include "app/game.h"

#include "app/register_types.h"
#include "platform/audio/audio_device.h"
#include "platform/automation/state_dump.h"
#include "platform/physics/collider.h"
#include "platform/render/headless_display.h"
#include "platform/render/window_display.h"
#include "platform/store/achievement_definitions.h"
#include "platform/store/data_directory.h"
#include "platform/store/utf8_path.h"
#include "platform/ui/collect_ui.h"
#include "screens/reduced_motion.h"

namespace app {

namespace {

// Serves both preference stores in write_dump(): the player's preferences and the rating prompt's
// state.
eng::Json prefs_json(const eng::PrefsStore& store) {
    eng::Json values = eng::Json::object();
    for (auto& [key, value] : store.all())
        values[key] = value;
    return values;
}

} // namespace

GameOptions GameOptions::in_memory() {
    GameOptions o;
    o.keep_stored_state = false;
    o.echo_log = false;
    o.player = "player";
    // Day 0 and the default addresses are still values: an optional that holds something keeps
    // assemble() and open_outside_services() from asking the system's clock or the environment.
    o.today = 0;
    o.addresses = dw::HomeAddresses{};
    return o;
}

Game::Game(const GameContent& content, const GameOptions& options) {
    // Set before the display and audio are made, since both are given this log and may write to it
    // at once.
    log_.set_echo(options.echo_log);
    if (options.headless)
        own_display_ = std::make_unique<eng::HeadlessDisplay>(log_);
    else
        own_display_ = std::make_unique<eng::WindowDisplay>("Driftwell", eng::Screen{}, log_);
    own_audio_ = eng::open_audio_output(!options.headless, log_);
    display_ = own_display_.get();
    audio_ = own_audio_.get();
    assemble(content, options);
}

// The owning pointers stay empty here, so the destructor leaves the caller's display and audio
// alone.
Game::Game(const GameContent& content, const GameOptions& options, eng::Display& display,
           eng::AudioOutput& audio)
    : display_(&display), audio_(&audio) {
    log_.set_echo(options.echo_log);
    assemble(content, options);
}

void Game::assemble(const GameContent& content, const GameOptions& options) {
    // Comes first because provide_services() hands out pointers to the stores made here.
    open_store(options);
    world_ = std::make_unique<eng::World>(content.types, content.scenes, content.assets, log_);
    world_->random().reseed(options.seed);
    // The day is copied into the function, which outlives the options passed in.
    if (options.today) calendar_ = eng::Calendar([today = *options.today] { return today; });
    provide_services();
    install_subsystems(options);
    open_outside_services(content, options);
}

// Also right after the caller has called end_world() itself: resetting an empty pointer does
// nothing.
Game::~Game() {
    end_world();
}

void Game::end_world() {
    world_.reset();
}

void Game::open_store(const GameOptions& options) {
    std::vector<eng::AchievementDefinition> achievements =
        eng::load_achievement_definitions(eng::data_root() / "assets" / "achievements.json");
    if (options.keep_stored_state) {
        data_dir_ = eng::resolve_data_directory(options.data_dir, "Driftwell", "Driftwell", log_);
        // May decline the folder, which is why the choice below tests `keeps_stored_state_` and
        // not the option: a game that asked to keep its state can still end up in the in-memory
        // branch.
        take_data_dir();
    }
    if (keeps_stored_state_) {
        database_ = std::make_unique<eng::Database>(data_dir_ / "driftwell.db", log_);
        achievements_ =
            std::make_unique<eng::Achievements>(std::move(achievements), data_dir_, log_, record_);
    } else {
        database_ = std::make_unique<eng::Database>(eng::Database::InMemory{}, log_);
        achievements_ = std::make_unique<eng::Achievements>(std::move(achievements), log_, record_);
    }
    prefs_ = std::make_unique<eng::PrefsStore>(*database_, log_);
    // Shares the database with `prefs_` but is opened under its own name, and write_dump() reports
    // it apart from the preferences.
    rating_state_ = std::make_unique<eng::PrefsStore>(*database_, log_, "rating_prompt");
    leaderboards_ = std::make_unique<eng::LocalLeaderboards>(*database_);
    analytics_ = std::make_unique<eng::Analytics>(*database_, record_);
}

// A data folder has one game at a time: a second one on it runs in memory, so that neither
// overwrites what the other keeps. The owner clears what games gone before left in its scratch
// place.
void Game::take_data_dir() {
    folder_lock_ = std::make_unique<eng::DataFolderLock>(data_dir_);
    if (folder_lock_->state() == eng::DataFolderLock::State::HeldByAnother) {
        std::string holder = folder_lock_->holder().empty()
                                 ? "another game"
                                 : "another game (process " + folder_lock_->holder() + ")";
        log_.warning("the data folder " + eng::utf8_of(data_dir_) + " is in use by " + holder +
                     "; this game keeps nothing there and plays in memory");
        // Dropped only after the warning, which needs both the holder and the path. With the path
        // empty and `keeps_stored_state_` still false, open_store() goes on in memory.
        folder_lock_.reset();
        data_dir_.clear();
        // Only noted here, as the overlays do not exist yet; open_outside_services() shows the
        // toast once they do.
        data_dir_held_by_another_ = true;
        return;
    }
    keeps_stored_state_ = true;
    // Storage is kept in every state but HeldByAnother, while clearing the scratch place also
    // requires owning the lock, since the files there might otherwise be in use.
    if (folder_lock_->owned()) eng::remove_abandoned_scratch(data_dir_);
}

// The World gets plain pointers to members of this game, so the stores must outlive it. The
// interface, the renderer and the addresses are not ready yet and are provided by the later steps.
void Game::provide_services() {
    eng::Services& s = world_->services();
    s.provide(&record_);
    s.provide(audio_);
    s.provide(prefs_.get());
    s.provide(achievements_.get());
    s.provide(leaderboards_.get());
    s.provide(analytics_.get());
    s.provide(&calendar_);
    s.provide_stand_in<eng::BestRunViewer>(&no_best_run_);
}

void Game::install_subsystems(const GameOptions& options) {
    physics_.install(*world_);
    world_->add_subsystem(ui_);
    world_->services().provide(&ui_); // the interface draws its focus ring from it
    world_->add_subsystem(visibility_);
    renderer_ = std::make_unique<eng::Renderer>(*display_);
    renderer_->set_sorting_layers(sorting_layers());
    // Collects from the World each time it is called, so the list reflects the objects of that
    // moment. Capturing `this` works because a Game can be neither copied nor moved.
    renderer_->set_ui_provider([this](eng::UiDrawList& list) { eng::collect_ui(*world_, list); });
    world_->services().provide(renderer_.get());
    world_->add_subsystem(*renderer_);
    if (options.show_triggers) renderer_->set_outline_provider([this] { return box_outlines(); });
}

// Gives one outline for each active object that has a collider: yellow for a trigger, blue for any
// other. An object switched off through its parent is left out too.
std::vector<eng::WorldOutline> Game::box_outlines() const {
    std::vector<eng::WorldOutline> out;
    for (eng::GameObject* o : world_->objects()) {
        if (!o->active_in_hierarchy()) continue;
        if (auto* box = o->get_component<eng::Collider>())
            out.push_back({box->world_corners(), box->is_trigger() ? eng::Color{1, 0.85f, 0, 1}
                                                                   : eng::Color{0.2f, 0.4f, 1, 1}});
    }
    return out;
}

void Game::open_outside_services(const GameContent& content, const GameOptions& options) {
    // Settled before the settings below, which take the store page from it. Addresses given in the
    // options keep the environment from being read at all.
    addresses_ = options.addresses ? *options.addresses : dw::HomeAddresses::from_environment(log_);
    world_->services().provide(&addresses_);
    eng::OutsideServicesSettings settings;
    settings.headless = options.headless;
    const GameTexts& texts = content.texts;
    settings.board_names = texts.board_names;
    settings.player = options.player;
    settings.rating = {texts.rating_title,           texts.rating_message,    texts.rating_rate,
                       texts.rating_later,           texts.rating_never,      addresses_.storePage,
                       texts.rating_requests_needed, texts.rating_days_needed};
    if (options.today) settings.today = [today = *options.today] { return today; };
    outside_ = std::make_unique<eng::OutsideServices>(*world_, record_, *rating_state_,
                                                      *leaderboards_, settings);
    // The achievements were made with the stores, before there was anything to show a toast on, so
    // the two are joined only now.
    achievements_->set_toast(outside_->achievement_toast());
    if (data_dir_held_by_another_)
        outside_->overlays().show_toast("Another game is open: nothing of this one is kept");
    // With reduced motion the shake is still asked for, and recorded, but never drawn.
    renderer_->set_view_offset_provider([this] {
        // The preference is read on each call, so a change to it takes effect without installing
        // the provider again.
        return dw::reduced_motion(*prefs_) ? eng::Vec2{} : outside_->camera_shaker().offset();
    });
    renderer_->set_view_rotation_provider([this] {
        return dw::reduced_motion(*prefs_) ? 0.0f : outside_->camera_shaker().rotation();
    });
    outside_->orientation().set_on_change([this](eng::Orientation::Kind kind) {
        // The display is told only whether the kind is LandscapeLeft; every other kind arrives as
        // false.
        display_->set_orientation(kind == eng::Orientation::Kind::LandscapeLeft, world_->screen());
    });
}

std::optional<std::string> Game::write_dump(const std::filesystem::path& file,
                                            const std::function<void(eng::Json&)>& also) {
    eng::DumpSources sources;
    sources.prefs = [this] { return prefs_json(*prefs_); };
    sources.dialog = [this] { return outside_->dialog().to_json(); };
    // `also` is captured by reference, which holds because `sources` is local and used before this
    // function returns.
    sources.platform = [this, &also] {
        eng::Json platform = record_.to_json();
        platform["ratingPrompt"] = prefs_json(*rating_state_);
        // Runs last, so a member it sets replaces one of the same name, `ratingPrompt` included.
        if (also) also(platform);
        return platform;
    };
    return eng::write_dump(*world_, sources, file);
}

} // namespace app

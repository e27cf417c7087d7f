#include "app/session.h"

#include "app/browser_session.h"
#include "app/sessions.h"
#include "platform/engine/json.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_screen_rect.h"
#include "platform/services/game_services.h"
#include "platform/store/data_directory.h"
#include "platform/ui/collect_ui.h"
#include "platform/ui/overlays/replay_badge.h"
#include "platform/ui/ui_rect.h"
#include "screens/home_addresses.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>

namespace app {

namespace {

uint64_t seed_of(const Options& o) {
    if (o.seed) return *o.seed;
    // Headless runs replay exactly; a played game varies.
    if (o.headless) return 1;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

Session::~Session() {
    if (game_) game_->end_world();
    recording_.reset();
}

Ending Session::run(const std::string& notice) {
    open(notice);
    while (play_frame()) {
    }
    return close();
}

void Session::open(const std::string& notice) {
    std::vector<eng::ScriptEvent> script;
    if (options_.script) script = eng::load_script(*options_.script);
    const std::string& scenes_digest = stage_.scenes_digest;
    if (options_.replay) {
        // What the replay stores goes to a scratch folder of the data folder's own.
        std::filesystem::path data_dir =
            eng::resolve_data_directory(options_.data_dir, "Driftwell", "Driftwell", stage_.log);
        replay_.emplace(*options_.replay, scenes_digest, data_dir);
        script = replay_->script();
    }

    open_game();
    fit_screen();
    if (replay_) {
        replay_->restore(world(), game_->prefs());
        world().services().provide<eng::BestRunViewer>(&replay_->viewer());
        if (sampled_) world().add_subsystem(sampling_.emplace(*sampled_));
    } else if (game_->keeps_stored_state()) {
        record_runs(scenes_digest);
    }

    notice_ = notice;
    if (WebPage::in_browser) web_page_.emplace();
    begin_play(eng::ScriptPlayer(std::move(script), script_hooks()));
}

Ending Session::close() {
    Ending& ending = ending_;
    if (recording_) recording_->end(world());
    if (recording_ && recording_->watch_asked()) ending.watch = recording_->best_run();

    // The outputs asked for are the program's last state: a session that hands over to a
    // replay leaves them to it.
    if (!ending.watch) {
        if (options_.stats) std::fputs(stats_.report().c_str(), stdout);
        // The store's writer reports to the log as it goes; the state at exit holds all it said.
        game_->database().flush();
        if (options_.dump) write_dump(*options_.dump);
        if (options_.screenshot) game_->renderer().write_screenshot(world(), *options_.screenshot);
    }
    // A replay left or cut short is no sign of a changed game.
    if (replay_ && ending.script_ended) ending.code = replay_->check_ending(world());
    game_->end_world();
    recording_.reset(); // the replays are on the disk before one of them is shown
    game_->database().flush();
    // An output asked for and not written is a failed run, whatever else went well.
    if (failed_dumps_ + game_->renderer().failed_screenshots() != 0) ending.code = 1;
    return ending;
}

// Headless, each session has its own screen and silence; the window and its sound device are
// opened once and kept for the sessions that follow.
void Session::open_game() {
    GameOptions o;
    o.headless = options_.headless;
    o.data_dir = replay_ ? replay_->data_dir().string() : options_.data_dir;
    o.seed = seed_of(options_);
    o.show_triggers = options_.show_triggers;
    // Headless runs replay byte for byte, whatever the date.
    if (options_.headless) o.today = 0;
    if (options_.headless) {
        game_.emplace(stage_.content, o);
    } else {
        open_window(stage_);
        game_.emplace(stage_.content, o, *stage_.window, *stage_.speaker);
    }
    game_->renderer().set_ui_provider([this](eng::UiDrawList& list) {
        eng::collect_ui(world(), list);
        if (replay_) eng::draw_replay_badge(list, world().screen());
    });
}

// A replay plays on the screen it was recorded on, so its taps land on the same buttons; a page
// in the browser picks a portrait screen as tall as the page is; the desktop window keeps 9:16
// unless asked otherwise.
void Session::fit_screen() {
    eng::Screen portrait;
    if (replay_ && replay_->screen().height > replay_->screen().width)
        portrait = replay_->screen();
    else if (!replay_ && options_.screen_height)
        portrait.height = *options_.screen_height;
    else if (!replay_ && WebPage::in_browser)
        portrait.height = WebPage::portrait_height();
    game_->display().set_portrait_height(portrait.height);
    eng::Screen& screen = world().screen();
    if (screen.height > screen.width) screen = portrait;
}

void Session::record_runs(const std::string& scenes_digest) {
    recording_.emplace(game_->data_dir(), scenes_digest, game_->prefs(), game_->log());
    world().add_subsystem(*recording_); // after the user interface's, which it follows
    world().services().provide<eng::BestRunViewer>(&*recording_);
    game_->renderer().set_world_quads_provider(
        [this] { return recording_ ? recording_->ghost().quads(world()) : eng::WorldQuads{}; });
    report_runs(scenes_digest);
}

// With a board server set, runs also go to the shared boards.
void Session::report_runs(const std::string& scenes_digest) {
    std::string server = dw::HomeAddresses::provided(world().services()).boardServer;
    if (server.empty()) return;
    eng::BoardClient::Settings settings;
    settings.url = server;
    settings.outbox = game_->data_dir() / "board-outbox.db";
    settings.player = world().services().get<eng::GameServices>().player();
    board_.emplace(std::move(settings), world().services().get<eng::Calendar>());
    recording_->set_listener(&*board_);
    world().services().get<eng::GameServices>().share_boards(&board_->client());
    race_runs(scenes_digest);
}

// The shared boards' runs can be raced: the ghost is made by playing the downloaded replay back
// unseen on this stage, as a replay is checked before it is shown.
void Session::race_runs(const std::string& scenes_digest) {
    Options options = options_;
    Stage& stage = stage_;
    auto started = started_;
    eng::BoardClient& client = board_->client();
    race_.emplace(
        [&client] { return client.take_download(); }, scenes_digest, game_->data_dir(),
        [options, &stage, started](const std::filesystem::path& file, std::string& refusal) {
            return replay_ghost(watching(options, file), stage, started, refusal);
        });
}

void Session::tell(const std::string& notice) {
    eng::DialogRequest request;
    request.title = "Replay unavailable";
    request.message = "This run can no longer be shown as it was played: the game has "
                      "changed since it was recorded.";
    request.positive = {"OK", {}};
    request.neutral = {"PLAY", [this] { world().load_scene(run_scene); }};
    game_->log().warning("replay not shown: " + notice);
    game_->outside().dialog().show(std::move(request));
}

void Session::begin_play(eng::ScriptPlayer player) {
    player_.emplace(std::move(player));
    if (options_.autoplay) bot_.emplace();
    // Frame 0 is the first frame of the start scene: its events find the scene in place.
    int start = replay_ ? run_scene : options_.scene;
    if (recording_ && start == run_scene) recording_->begin(world());
    if (sampled_) sampled_->begin();
    // A run that was begun from another screen loaded within its first frame, after the clocks
    // moved; its replay loads it so, and that frame's input (none was kept) finds no scene yet.
    if (replay_ && replay_->loads_in_frame())
        world().load_scene(start);
    else
        world().open_scene(start);
    last_ = SDL_GetPerformanceCounter();
}

// False when the session is over (the frames run out, the script ends, the window closes, the
// player asks to watch the best run).
bool Session::play_frame() {
    Ending& ending = ending_;
    uint64_t& n = ending.frames;
    if (options_.frames && n >= *options_.frames) return false;
    double ticks_per_us = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
    uint64_t begin = SDL_GetPerformanceCounter();
    if (stage_.quit_signals.requested()) ending.closed = true;
    if (ending.closed || !pump_events(ending.closed, begin)) return false;
    uint64_t events = SDL_GetPerformanceCounter() - begin;
    if (!play_script()) {
        ending.script_ended = true;
        return false;
    }
    // The bot stands in for a player: its thinking is not the game's frame time.
    uint64_t thinking = SDL_GetPerformanceCounter();
    if (bot_) bot_->apply(world());
    // A race's ghost is made within this call, by a playback: that is not this frame's time.
    if (race_ &&
        race_->before_frame(world(), *recording_, game_->outside(), game_->prefs(), game_->log()))
        last_ = SDL_GetPerformanceCounter();
    uint64_t now = SDL_GetPerformanceCounter();
    thinking = now - thinking;
    float measured =
        static_cast<float>(now - last_) / static_cast<float>(SDL_GetPerformanceFrequency());
    last_ = now;
    float dt = frame_time(n, measured);
    if (recording_) recording_->before_frame(world(), dt);
    world().frame(dt);
    if (board_) board_->log_problems(game_->log());
    if (n == 0 && !notice_.empty()) tell(notice_); // once the scene is in place
    double frame_us =
        static_cast<double>(SDL_GetPerformanceCounter() - begin - thinking) / ticks_per_us;
    // Kept for every frame, so only when asked: a long session would otherwise grow without
    // bound.
    if (options_.stats)
        stats_.add(frame_us - game_->renderer().last_step_us(), game_->renderer().last_draw_us(),
                   static_cast<double>(events) / ticks_per_us);
    ++n; // this frame was played
    if (web_page_) answer_page(*web_page_, *game_, recording_ ? &*recording_ : nullptr);
    return !(recording_ && recording_->watch_asked());
}

// A replay's input that finds nothing to press (a dialog button gone) is a run the game no
// longer plays as it was recorded.
bool Session::play_script() {
    if (!replay_) return player_->apply(world());
    try {
        return player_->apply(world());
    } catch (const eng::ScriptError& e) {
        throw eng::ReplayError(*options_.replay +
                               ": this replay no longer matches the game: " + e.what());
    }
}

float Session::frame_time(uint64_t n, float measured) const {
    float own = options_.dt.value_or(options_.headless ? 1.0f / 60.0f : measured);
    return replay_ ? replay_->frame_time(n, own) : own;
}

// False when the session is to end: the player closed the window (`closed` turns true), or left
// a replay. While the window is minimised the loop sleeps here, and the frame's work (`begin`)
// starts when it is back. During a replay the player's input goes nowhere but to the leave
// button and Escape.
bool Session::pump_events(bool& closed, uint64_t& begin) {
    eng::Input watching;
    eng::Input& input = replay_ ? watching : world().input();
    eng::Display& display = game_->display();
    eng::PumpResult r = display.pump(input, world().screen());
    // (The browser, which calls each frame, stops calling by itself.)
    while (r.minimised && !r.quit && !stage_.quit_signals.requested() && !WebPage::in_browser) {
        display.wait_for_event();
        begin = SDL_GetPerformanceCounter();
        r = display.pump(input, world().screen());
    }
    closed = r.quit;
    return !closed && !(replay_ && ReplayPlayback::leaves(watching, world().screen()));
}

eng::ScriptHooks Session::script_hooks() {
    eng::ScriptHooks h;
    h.locate = [](const eng::GameObject& o) {
        if (auto r = eng::ui_screen_rect(o)) return r;
        return eng::sprite_screen_rect(o);
    };
    h.dialog_press = [this](const std::string& label) {
        if (recording_) recording_->note("dialog " + label);
        return game_->outside().dialog().press_button(label);
    };
    h.dialog_cancel = [this] {
        if (recording_) recording_->note("dialog cancel");
        return game_->outside().dialog().cancel();
    };
    h.dump = [this](const std::filesystem::path& f) { write_dump(f); };
    h.screenshot = [this](const std::filesystem::path& f) {
        game_->renderer().request_screenshot(f);
    };
    return h;
}

void Session::write_dump(const std::filesystem::path& file) {
    // A run racing a downloaded ghost says which, and where the ghost is: what the player sees
    // of it. A run that races none dumps nothing more.
    auto race = [this](eng::Json& platform) {
        if (!race_ || !recording_ || !recording_->ghost().racing()) return;
        eng::Json ghost;
        if (auto pose = recording_->ghost().ghost_pose()) {
            const eng::Affine& p = pose->placement;
            ghost = eng::Json::array({p.a, p.b, p.c, p.d, p.tx, p.ty});
        }
        std::optional<size_t> frame = recording_->ghost().frame();
        platform["race"] = {{"run", race_->raced()},
                            {"frame", frame ? eng::Json(*frame) : eng::Json()},
                            {"ghost", ghost}};
    };
    if (auto error = game_->write_dump(file, race)) {
        std::fprintf(stderr, "driftwell: dump not written: %s\n", error->c_str());
        ++failed_dumps_;
    }
}

} // namespace app

#include "app/program.h"

#include "app/autopilot.h"
#include "app/board_reporting.h"
#include "app/frame_stats.h"
#include "app/game.h"
#include "app/quit_signals.h"
#include "app/run_recording.h"
#include "app/scratch_directory.h"
#include "app/stage.h"
#include "app/web_page.h"
#include "platform/automation/directory_digest.h"
#include "platform/automation/replay.h"
#include "platform/automation/script_player.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_screen_rect.h"
#include "platform/services/game_services.h"
#include "platform/ui/collect_ui.h"
#include "platform/ui/ui_rect.h"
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

// How a session ended, and what comes after it.
struct Ending {
    int code = 0;
    uint64_t frames = 0;       // played
    bool closed = false;       // the window was closed, or the program was asked to quit
    bool script_ended = false; // by its quit, or a replay by its last frame
    std::optional<std::filesystem::path> watch; // the best run the player asked to see
};

// While a replay is shown its screens look as they did when it was played, where the run being
// played was always there to watch; asking again does nothing.
class ShownReplay : public eng::BestRunViewer {
  public:
    bool best_run_kept() const override { return true; }
    void watch_best_run() override {}
};

// One session: a World with its stores, played from the start scene until the frames run out,
// the script quits, the window closes, or the player asks to watch the best run.
class Program {
  public:
    Program(const Options& options, Stage& stage, FrameStats::Clock::time_point started)
        : options_(options), stage_(stage), stats_(started) {}
    // What was added to the World goes after it, the stores last.
    ~Program() {
        if (game_) game_->end_world();
        recording_.reset();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // `notice`, when not empty, is told to the player in a dialog over the start scene.
    Ending run(const std::string& notice = {}) {
        open(notice);
        while (play_frame()) {
        }
        return close();
    }

    // run() in three parts, for the browser, which calls each frame itself.
    void open(const std::string& notice = {}) {
        std::vector<eng::ScriptEvent> script;
        if (options_.script) script = eng::load_script(*options_.script);
        std::string scenes_digest = eng::directory_digest(eng::data_root() / "scenes");
        if (options_.replay) script = open_replay(*options_.replay, scenes_digest);

        open_game();
        if (replay_) {
            start_replay();
            world().services().provide<eng::BestRunViewer>(&shown_);
        } else {
            record_runs(scenes_digest);
        }

        notice_ = notice;
        if (WebPage::in_browser) web_page_.emplace();
        begin_play(eng::ScriptPlayer(std::move(script), script_hooks()));
    }

    Ending close() {
        Ending& ending = ending_;
        if (recording_) recording_->end(world());
        if (recording_ && recording_->watch_asked()) ending.watch = recording_->best_run();

        // The outputs asked for are the program's last state: a session that hands over to a
        // replay leaves them to it.
        if (!ending.watch) {
            if (options_.stats) std::fputs(stats_.report().c_str(), stdout);
            // The store's writer reports to the log as it goes; the state at exit holds all it
            // said.
            game_->database().flush();
            if (options_.dump) write_dump(*options_.dump);
            if (options_.screenshot)
                game_->renderer().write_screenshot(world(), *options_.screenshot);
        }
        // A replay left or cut short is no sign of a changed game.
        if (replay_ && ending.script_ended) ending.code = check_replay_ending();
        game_->end_world();
        recording_.reset(); // the replays are on the disk before one of them is shown
        game_->database().flush();
        // An output asked for and not written is a failed run, whatever else went well.
        if (failed_dumps_ + game_->renderer().failed_screenshots() != 0) ending.code = 1;
        return ending;
    }

    // Why the replay no longer matches the game, when it does not.
    const std::string& refusal() const { return refusal_; }

  private:
    eng::World& world() { return game_->world(); }
    const eng::World& world() const { return game_->world(); }

    // Headless, each session has its own screen and silence; the window and its sound device
    // are opened once and kept for the sessions that follow. A replay keeps what it stores in a
    // scratch folder, gone with the session.
    void open_game() {
        GameOptions o;
        o.headless = options_.headless;
        if (replay_) scratch_.emplace();
        o.data_dir = replay_ ? scratch_->path().string() : options_.data_dir;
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
            if (replay_) draw_replay_badge(list);
        });
    }

    void record_runs(const std::string& scenes_digest) {
        recording_.emplace(game_->data_dir(), scenes_digest, game_->prefs(), game_->log());
        world().add_subsystem(*recording_); // after the user interface's, which it follows
        world().services().provide<eng::BestRunViewer>(&*recording_);
        report_runs();
    }

    // With a board server set, runs also go to the shared boards.
    void report_runs() {
        std::string server = dw::HomeAddresses::provided(world().services()).boardServer;
        if (server.empty()) return;
        if (!board_) {
            eng::BoardClient::Settings settings;
            settings.url = server;
            settings.outbox = game_->data_dir() / "board-outbox.db";
            settings.player = world().services().get<eng::GameServices>().player();
            board_.emplace(std::move(settings));
        }
        recording_->set_listener(&*board_);
        world().services().get<eng::GameServices>().share_boards(&board_->client());
    }

    // A replay is refused before it starts when the scenes it was made against have changed.
    std::vector<eng::ScriptEvent> open_replay(const std::string& file,
                                              const std::string& scenes_digest) {
        replay_ = eng::load_replay(file);
        if (replay_->scenes != scenes_digest)
            throw eng::ReplayError(file + ": this run was recorded with other scene data than this "
                                          "game's, so it cannot be shown as it was played");
        return eng::replay_script(*replay_);
    }

    void tell(const std::string& notice) {
        eng::DialogRequest request;
        request.title = "Replay unavailable";
        request.message = "This run can no longer be shown as it was played: the game has "
                          "changed since it was recorded.";
        request.positive = {"OK", {}};
        request.neutral = {"PLAY", [this] { world().load_scene(run_scene); }};
        game_->log().warning("replay not shown: " + notice);
        game_->outside().dialog().show(std::move(request));
    }

    // Puts the draws, the clocks and the preferences back where they stood at the run's load.
    void start_replay() {
        eng::World& w = world();
        w.random().restore(replay_->seed);
        w.time().clock = replay_->clock;
        w.time().real_clock = replay_->real_clock;
        w.time().scale = replay_->scale;
        for (auto& [key, value] : replay_->prefs)
            game_->prefs().set_int(key, value);
    }

    // A run that ends otherwise than it was recorded was not the same run.
    int check_replay_ending() {
        eng::ReplayResult now = run_result(world());
        if (now == replay_->result) return 0;
        refusal_ = "the run was recorded ending at distance " +
                   std::to_string(replay_->result.distance) + " with " +
                   std::to_string(replay_->result.stars) + " stars, and the game now ends it at " +
                   std::to_string(now.distance) + " with " + std::to_string(now.stars) + " stars";
        std::fprintf(stderr, "driftwell: %s: this replay no longer matches the game: %s\n",
                     options_.replay->c_str(), refusal_.c_str());
        return 3;
    }

    // Over a replay: the badge that says so, and the one button that still answers.
    void draw_replay_badge(eng::UiDrawList& list) const {
        // Along the bottom, clear of the counters at the top and of the boost button.
        eng::ScreenRect leave = leave_button();
        eng::ScreenRect badge = {leave.x + leave.w + 16, leave.y + 4, 132, leave.h - 8};
        add_pill(list, leave, {0.95f, 0.35f, 0.25f, 1}, "LEAVE", 24);
        add_pill(list, badge, {0.11f, 0.16f, 0.2f, 0.78f}, "REPLAY", 24);
    }
    eng::ScreenRect leave_button() const {
        return {20, static_cast<float>(world().screen().height) - 76, 132, 56};
    }
    static void add_pill(eng::UiDrawList& list, eng::ScreenRect rect, eng::Color color,
                         std::string text, float font_size) {
        eng::UiDraw panel;
        panel.rect = rect;
        panel.color = color;
        panel.corner_radius = rect.h / 2;
        list.items.push_back(panel);
        eng::UiDraw label;
        label.kind = eng::UiDraw::Kind::Text;
        label.rect = rect;
        label.color = {1, 1, 1, 1};
        label.text = std::move(text);
        label.font_size = font_size;
        list.items.push_back(label);
    }

    void begin_play(eng::ScriptPlayer player) {
        player_.emplace(std::move(player));
        if (options_.autoplay) bot_.emplace();
        // Frame 0 is the first frame of the start scene: its events find the scene in place.
        int start = replay_ ? run_scene : options_.scene;
        if (recording_ && start == run_scene) recording_->begin(world());
        world().open_scene(start);
        last_ = SDL_GetPerformanceCounter();
    }

  public:
    // One frame; false when the session is over (the frames run out, the script ends, the
    // window closes, the player asks to watch the best run).
    bool play_frame() {
        Ending& ending = ending_;
        uint64_t& n = ending.frames;
        if (options_.frames && n >= *options_.frames) return false;
        double ticks_per_us = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
        uint64_t begin = SDL_GetPerformanceCounter();
        if (stage_.quit_signals.requested()) ending.closed = true;
        if (ending.closed || !pump_events(ending.closed, begin)) return false;
        uint64_t events = SDL_GetPerformanceCounter() - begin;
        if (!player_->apply(world())) {
            ending.script_ended = true;
            return false;
        }
        // The bot stands in for a player: its thinking is not the game's frame time.
        uint64_t thinking = SDL_GetPerformanceCounter();
        if (bot_) bot_->apply(world());
        uint64_t now = SDL_GetPerformanceCounter();
        thinking = now - thinking;
        float measured =
            static_cast<float>(now - last_) / static_cast<float>(SDL_GetPerformanceFrequency());
        last_ = now;
        float dt = frame_time(n, measured);
        if (recording_) recording_->before_frame(world(), dt);
        world().frame(dt);
        if (n == 0 && !notice_.empty()) tell(notice_); // once the scene is in place
        double frame_us =
            static_cast<double>(SDL_GetPerformanceCounter() - begin - thinking) / ticks_per_us;
        // Kept for every frame, so only when asked: a long session would otherwise grow
        // without bound.
        if (options_.stats)
            stats_.add(frame_us - game_->renderer().last_step_us(),
                       game_->renderer().last_draw_us(),
                       static_cast<double>(events) / ticks_per_us);
        ++n; // this frame was played
        answer_page();
        return !(recording_ && recording_->watch_asked());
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
        web_page_->after_writes(game_->database().settled_writes() +
                                game_->achievements().settled_saves());
    }

    float frame_time(uint64_t n, float measured) const {
        if (replay_ && n < replay_->frame_times.size()) return replay_->frame_times[n];
        return options_.dt.value_or(options_.headless ? 1.0f / 60.0f : measured);
    }

    // False when the session is to end: the player closed the window (`closed` turns true), or
    // left a replay. While the window is minimised the loop sleeps here, and the frame's work
    // (`begin`) starts when it is back. During a replay the player's input goes nowhere but to
    // the leave button and Escape.
    bool pump_events(bool& closed, uint64_t& begin) {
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
        return !closed && !leaves_replay(watching);
    }
    bool leaves_replay(const eng::Input& watching) const {
        if (watching.key_went_down(eng::Key::Back)) return true;
        eng::ScreenRect leave = leave_button();
        for (const eng::InputEvent& e : watching.events())
            if (e.kind == eng::InputEvent::Kind::PointerDown && leave.contains(e.position))
                return true;
        return false;
    }

    eng::ScriptHooks script_hooks() {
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

    void write_dump(const std::filesystem::path& file) {
        if (auto error = game_->write_dump(file)) {
            std::fprintf(stderr, "driftwell: dump not written: %s\n", error->c_str());
            ++failed_dumps_;
        }
    }

    const Options options_; // its own copy: a session may be made from a passing value
    Stage& stage_;
    FrameStats stats_;
    std::string refusal_;
    std::string notice_;
    Ending ending_;
    std::optional<eng::ScriptPlayer> player_;
    std::optional<Autopilot> bot_;
    uint64_t last_ = 0;
    std::optional<WebPage> web_page_;
    size_t failed_dumps_ = 0;
    std::optional<eng::Replay> replay_;
    ShownReplay shown_;
    std::optional<ScratchDirectory> scratch_; // outlives the stores kept in it
    std::optional<Game> game_;
    std::optional<BoardReporting> board_;   // outlives the recording that reports to it
    std::optional<RunRecording> recording_; // ended after the World, which calls it
};

// The options of a session that shows a replay, recorded in the file given or chosen in game.
Options watching(Options options, const std::filesystem::path& file) {
    options.replay = file.string();
    options.script.reset();
    options.autoplay = false;
    options.scene = run_scene;
    return options;
}

// The same replay played through unseen and whole, to learn whether it still matches the game.
Options checking(Options options) {
    options.headless = true;
    options.frames.reset();
    options.dump.reset();
    options.screenshot.reset();
    options.stats = false;
    return options;
}

// Back on the home screen after a replay.
Options going_home(Options options) {
    options.replay.reset();
    options.script.reset();
    options.autoplay = false;
    options.scene = 0;
    return options;
}

class Sessions {
  public:
    // A replay is checked before a window opens, so only a program that plays at once opens its
    // window while it reads the game's data.
    Sessions(const Options& options, std::chrono::steady_clock::time_point started)
        : options_(options), started_(started) {
        if (!options.headless && !options.replay)
            load_stage_opening_window(stage_);
        else
            load_stage(stage_, options.headless);
    }

    int run() {
        if (options_.scene >= stage_.content.scenes.scene_count()) {
            std::fprintf(stderr, "--scene %d: there are only %d scenes\n", options_.scene,
                         stage_.content.scenes.scene_count());
            return 2;
        }
        std::string refusal;
        // Refused on the command line, before a window opens.
        if (options_.replay && !options_.headless && !matches(options_, refusal)) return 3;
        Ending ending = session(options_);
        while (ending.watch && !ending.closed && frames_left()) {
            Options replay = watching(options_, *ending.watch);
            if (options_.headless) return session(replay).code;
            if (!matches(replay, refusal)) {
                ending = session(going_home(options_), refusal);
                continue;
            }
            Ending shown = session(replay);
            if (shown.closed || !frames_left()) return shown.code;
            ending = session(going_home(options_));
        }
        return ending.code;
    }

  private:
    // The sessions share the frames the options allow, one after another.
    Ending session(Options options, const std::string& notice = {}) {
        options.frames = frames_left_;
        Program program(options, stage_, started_);
        Ending ending = program.run(notice);
        if (frames_left_) *frames_left_ -= std::min(*frames_left_, ending.frames);
        return ending;
    }
    bool frames_left() const { return !frames_left_ || *frames_left_ > 0; }

    // Whether the replay still plays as it was recorded; if not, why.
    bool matches(const Options& replay, std::string& refusal) {
        try {
            Program check(checking(replay), stage_, started_);
            if (check.run().code == 0) return true;
            refusal = check.refusal();
        } catch (const eng::ReplayError& e) {
            refusal = e.what();
            std::fprintf(stderr, "driftwell: %s\n", e.what());
        }
        return false;
    }

    const Options& options_;
    std::chrono::steady_clock::time_point started_;
    std::optional<uint64_t> frames_left_ = options_.frames;
    Stage stage_;
};

// The browser calls each frame of its one session; the stage and the session live, on the heap,
// as long as the frames go on. (Watching a replay is the desktop's.)
int play_in_browser(const Options& options, std::chrono::steady_clock::time_point started) {
    auto stage = std::make_shared<Stage>();
    load_stage(*stage, options.headless);
    auto program = std::make_shared<Program>(options, *stage, started);
    program->open();
    run_in_browser([program] { return program->play_frame(); },
                   [program, stage] { program->close(); });
    return 0;
}

} // namespace

int run_program(const Options& options, std::chrono::steady_clock::time_point started) {
    try {
        if (WebPage::in_browser) return play_in_browser(options, started);
        return Sessions(options, started).run();
    } catch (const eng::ReplayError& e) {
        std::fprintf(stderr, "driftwell: %s\n", e.what());
        return 3;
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

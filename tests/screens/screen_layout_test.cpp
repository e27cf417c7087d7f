/*
 * Brings the real scenes to each screen state a player can meet, in four screen shapes, and audits
 * the layout of what is then showing. The states are a table of functions that open a scene on a
 * ScreenStage and drive it by taps or direct calls. The audit gathers the boxes of the widgets and
 * of the overlays and adds each fault, with its state and shape, to one list. The test fails once
 * at the end with that whole list.
 */
#include "app/game_content.h"
#include "core/player.h"
#include "platform/render/painter.h"
#include "platform/services/outside_services.h"
#include "platform/ui/overlays/replay_badge.h"
#include "platform/ui/ui_rect.h"
#include "screens/ui_manager.h"
#include "tests/core/run_fixture.h"
#include "tests/ui/layout_audit.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The real scenes in the whole game, on a screen of a given shape, driven to one screen state.
struct ScreenStage {
    test::RunFixture fx;
    eng::World& w = *fx.world;

    explicit ScreenStage(eng::Screen screen) {
        app::load_game_scenes(fx.content);
        // The shape is set before any scene opens, so the first layout is already made for it.
        w.screen() = screen;
    }
    void open(int scene, std::initializer_list<std::pair<const char*, int>> stored) {
        // Stored before the scene starts, because the scene reads its mode, consent and hints as
        // it opens.
        for (auto& [key, value] : stored)
            fx.prefs->set_int(key, value);
        fx.start_scene(scene);
        fx.frames(2);
    }
    // A tap at the centre of the widget, as a player's finger would land.
    void tap(const std::string& path) {
        eng::GameObject* o = w.find_any(path);
        ASSERT_NE(o, nullptr) << path;
        eng::ScreenRect r = *eng::ui_screen_rect(*o);
        // For a widget at x 100 with width 40 the finger lands at 120. A frame runs between press
        // and release, so the input is seen as down before it is seen as up.
        w.input().press({r.x + r.w / 2, r.y + r.h / 2});
        fx.frames(1);
        w.input().release();
        fx.frames(2);
    }
    void show(const std::string& path) {
        eng::GameObject* o = w.find_any(path);
        ASSERT_NE(o, nullptr) << path;
        o->set_active(true);
        fx.frames(1);
    }
    void start_countdown() {
        dw::Player& p = *dw::Player::instance_of(w);
        // The player is told of the touch directly, so no widget under a finger can take it.
        p.hand_down();
        p.hand_up();
        fx.frames(2);
    }
    void start_running() {
        start_countdown();
        // 300 frames, five seconds at 60 frames a second, to get past the countdown and into the
        // run.
        fx.frames(5 * 60);
    }
    dw::UiManager& ui() { return *dw::UiManager::instance_of(w); }
    eng::Overlays& overlays() { return fx.game->outside().overlays(); }
};

// The badge a replay shows over the run, as the program draws it there: LEAVE and REPLAY.
std::vector<test::LayoutBox> replay_badge(const eng::Screen& s) {
    // The badge is drawn straight into a list of its own and is no widget of the scene, so its
    // drawn pieces are turned into boxes here for the audit.
    eng::UiDrawList list;
    eng::draw_replay_badge(list, s);
    std::vector<test::LayoutBox> boxes;
    for (const eng::UiDraw& d : list.items) {
        // Text keeps its wording and size, so that its fit can be measured. Any other piece counts
        // as a plain box with no text.
        if (d.kind == eng::UiDraw::Kind::Text)
            boxes.push_back({"replay badge text \"" + d.text + "\"", d.rect, d.text, d.font_size});
        else
            boxes.push_back({"replay badge pill", d.rect, {}, 0});
    }
    return boxes;
}

struct ScreenState {
    const char* name;
    std::function<void(ScreenStage&)> reach;
    // Starts no replay: it only makes the audit add the boxes of the replay badge to the widgets.
    bool replay = false;
};

// Stored to keep the consent dialog from opening over the home screen.
const std::pair<const char*, int> accepted{"DriftwellConsent", 1};

// Everything a run's screen can show at once: the counters, the shield, the warnings.
void everything_of_a_run(ScreenStage& s) {
    // The run is started first, and the pieces that show only at times are then switched on
    // together, so the audit meets the most crowded screen.
    s.start_running();
    for (const char* shown :
         {"Canvas/ShieldDisplay", "Canvas/LowEnergy", "Canvas/BoostText", "Canvas/CasualLabel"})
        s.show(shown);
}

// A shared board full of players whose best runs can be raced, with RACE beside CLOSE, or
// saying that the run is loading.
void open_shared_board(ScreenStage& s, bool loading) {
    s.open(0, {accepted});
    eng::LeaderboardView board{"Casual Longest Run", {}, 123456, 1234567, true};
    // Ten rows with long names and five-digit results, 99999 down to 99990, to press the columns
    // as hard as a full board would.
    for (int i = 0; i < 10; ++i)
        board.top.push_back(
            {99999 - i, "a-player-with-a-very-long-name-indeed", "", std::string(64, 'a')});
    // The handler does nothing when called. It is set before the board opens, so that RACE is
    // offered from the start.
    s.overlays().leaderboards().on_race([](const std::string&) {});
    s.overlays().leaderboards().set_loading(loading);
    s.overlays().leaderboards().open({board});
    s.overlays().leaderboards().move_focus(-1); // the ring on CLOSE, beside RACE
}

// Scene 0 is the home screen and scene 1 the run. Each function opens its scene itself, so the
// states do not depend on their order in the table.
const ScreenState states[] = {
    {"home", [](ScreenStage& s) { s.open(0, {accepted}); }},
    {"home, consent dialog", [](ScreenStage& s) { s.open(0, {}); }},
    {"home, leaderboards",
     [](ScreenStage& s) {
         s.open(0, {accepted});
         s.tap("Canvas/LeaderboardsButton");
     }},
    {"home, shared leaderboards, race", [](ScreenStage& s) { open_shared_board(s, false); }},
    {"home, shared leaderboards, race loading", [](ScreenStage& s) { open_shared_board(s, true); }},
    {"home, achievements",
     [](ScreenStage& s) {
         s.open(0, {accepted});
         s.tap("Canvas/Achievements");
     }},
    {"start screen", [](ScreenStage& s) { s.open(1, {}); }},
    {"start screen, how to play seen before",
     [](ScreenStage& s) {
         s.open(1, {{"FirstRunHintSeen", 1}});
     }},
    {"start screen, casual mode",
     [](ScreenStage& s) {
         s.open(1, {{"CasualMode", 1}});
     }},
    {"start screen, vibration dialog",
     [](ScreenStage& s) {
         s.open(1, {});
         s.tap("Canvas/StartHint/Settings/Vibration");
     }},
    {"start screen, orientation dialog",
     [](ScreenStage& s) {
         s.open(1, {});
         s.tap("Canvas/StartHint/Settings/Orientation");
     }},
    {"countdown",
     [](ScreenStage& s) {
         s.open(1, {});
         s.start_countdown();
     }},
    {"run",
     [](ScreenStage& s) {
         s.open(1, {});
         everything_of_a_run(s);
     }},
    {"pause",
     [](ScreenStage& s) {
         s.open(1, {});
         s.start_running();
         s.ui().pause_clicked();
         s.fx.frames(1);
     }},
    {"game over",
     [](ScreenStage& s) {
         s.open(1, {});
         s.start_running();
         s.ui().game_over();
         s.fx.frames(1);
     }},
    {"game over, casual mode",
     [](ScreenStage& s) {
         s.open(1, {{"CasualMode", 1}});
         s.start_running();
         s.ui().game_over();
         s.fx.frames(1);
     }},
    {"replay, start screen", [](ScreenStage& s) { s.open(1, {}); }, true},
    {"replay, run",
     [](ScreenStage& s) {
         s.open(1, {});
         everything_of_a_run(s);
     },
     true},
};

// Each shape is given both upright and on its side, as the layout has to hold after a turn of the
// device.
const std::pair<const char*, eng::Screen> screens[] = {
    {"portrait 540x960", {540, 960}},
    {"landscape 960x540", {960, 540}},
    {"phone portrait 540x1170", {540, 1170}},
    {"phone landscape 1170x540", {1170, 540}},
};

// Pairs the design lays one over the other on purpose.
const std::vector<test::DeclaredOverlay> declared = {};

// Adds to the caller's list instead of failing on a fault, so one bad screen does not hide the
// others.
void audit(ScreenStage& s, const std::string& where, bool replay,
           std::vector<std::string>& faults) {
    // Static, so the face is opened once and shared by all audits.
    static eng::TextMetrics metrics(eng::default_font_file());
    ASSERT_TRUE(metrics.ready()) << "the interface face cannot be opened";
    float w = static_cast<float>(s.w.screen().width), h = static_cast<float>(s.w.screen().height);
    std::vector<test::LayoutBox> widgets = test::widget_boxes(s.w);
    // The badge lies over the run's own widgets, so its boxes join theirs and a clash between the
    // two is found.
    if (replay)
        for (const test::LayoutBox& b : replay_badge(s.w.screen()))
            widgets.push_back(b);
    for (const std::string& f : test::layout_faults(widgets, w, h, metrics, declared))
        faults.push_back(where + ": " + f);
    // Overlays are checked among themselves only. An open one covers the widgets beneath it, and a
    // joint check would report that as a fault.
    for (const std::string& f : test::layout_faults(test::overlay_boxes(s.w), w, h, metrics))
        faults.push_back(where + " (overlay): " + f);
}

TEST(ScreenLayout, EveryScreenReadsCleanlyInEveryShape) {
    std::vector<std::string> faults;
    for (const auto& [shape, screen] : screens)
        for (const ScreenState& state : states) {
            // A new stage for each pair of shape and state, 4 times 18 or 72 in all, so nothing
            // stored or opened by one reaches the next.
            ScreenStage s(screen);
            state.reach(s);
            std::string where = std::string(state.name) + ", " + shape;
            audit(s, where, state.replay, faults);
            // Every page of the leaderboards: their names differ in length.
            if (s.overlays().achievements().is_open())
                for (size_t page = 1; page < s.overlays().achievements().page_count(); ++page) {
                    s.overlays().achievements().next_page();
                    audit(s, where + ", page " + std::to_string(page + 1), false, faults);
                }
            // An open board is leafed through in the same way, and each further page is audited
            // without the replay badge.
            if (s.overlays().leaderboards().is_open())
                for (size_t page = 1; page < s.overlays().leaderboards().page_count(); ++page) {
                    s.overlays().leaderboards().next_page();
                    audit(s, where + ", page " + std::to_string(page + 1), false, faults);
                }
        }
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    // The message lists every fault found, so one run of the test is enough to see them all.
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:\n" << all;
}

} // namespace

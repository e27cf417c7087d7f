/*
 * Plays the screen controller of a run, UiManager, inside a complete game and checks what is
 * shown, heard and stored. Screens registers a home scene at index 0 and a run scene at index 1;
 * start() writes the wanted preferences, loads the run scene and picks up the controller. A test
 * then calls the controller's methods directly, steps frames where the effect needs them, and
 * reads objects, audio sources, preferences and the platform record back. Tests with a table of
 * cases build a fresh Screens for each row, so no stored value or scene state passes from one row
 * to the next.
 */
#include "core/player.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_synth.h"
#include "platform/engine/platform_record.h"
#include "platform/services/browser.h"
#include "platform/services/orientation.h"
#include "platform/services/rating_prompt.h"
#include "platform/store/database.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/overlays/alert_dialog.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "screens/ui_manager.h"
#include "tests/core/run_fixture.h"
#include "tests/support/temp_dir.h"
#include "world/auto_object_spawner.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// A run scene with every object the screen controller drives, the chaser group holding the
// spawner, and a character that can be set running.
const std::string run_screens = test::scene_of({R"(
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, -2, -10], "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"name": "GameController", "components": [{"type": "GameController"}]},
  {"name": "UIManager", "components": [{"type": "UIManager", "fields": {"pauseBtn": "Canvas/Pause", "headBtn": "Canvas/Head", "faceBtn": "Canvas/Face", "scarfBtn": "Canvas/Scarf", "hatBtn": "Canvas/Hat", "customArrow": "Canvas/CustomArrow", "energyMeterArrow": "Canvas/EnergyArrow", "enemy": "Chasers", "casualmodeTXT": "Canvas/CasualLabel", "ScoreCasual": "Canvas/GameOver/ScoreCasual", "ScoreNormal": "Canvas/GameOver/ScoreNormal", "paused": "Canvas/PausePanel", "gameOver": "Canvas/GameOver", "soundBtn": "Canvas/Sound", "soundOn": "sound_on", "soundOff": "sound_off", "starTxt": "Canvas/Stars", "CasualModeBTNText": "Canvas/CasualSwitch", "sound": "UIManager/Click", "star": "UIManager/Star", "countDown": "UIManager/Beep", "themeMusic": "UIManager/Theme", "dronehit": "UIManager/DroneHit", "gameover": "UIManager/GameOverSound", "bubblepopping": "UIManager/BubblePop", "collectbubble": "UIManager/CollectBubble"}}]},
  {"name": "Click", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "click"}}]},
  {"name": "Star", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "star"}}]},
  {"name": "Beep", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "countdown"}}]},
  {"name": "Theme", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "theme", "loop": true}}]},
  {"name": "DroneHit", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "dronehit"}}]},
  {"name": "GameOverSound", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "gameover"}}]},
  {"name": "BubblePop", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "bubblepop"}}]},
  {"name": "CollectBubble", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "collectbubble"}}]},
  {"name": "Chasers", "components": []},
  {"name": "Spawner", "parent": "Chasers", "components": [{"type": "AutoObjectSpawner"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Hint", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Countdown", "parent": "Canvas", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "Text", "parent": "Canvas/Countdown", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "Boost", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Head", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Face", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Scarf", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Hat", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "CustomArrow", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "EnergyArrow", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "CasualLabel", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "CasualSwitch", "parent": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "?"}}]},
  {"name": "Sound", "parent": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
  {"name": "Stars", "parent": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "0"}}]},
  {"name": "Pause", "parent": "Canvas", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "PausePanel", "parent": "Canvas", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "GameOver", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "ScoreNormal", "parent": "Canvas/GameOver", "components": [{"type": "RectTransform"}]},
  {"name": "ScoreCasual", "parent": "Canvas/GameOver", "components": [{"type": "RectTransform"}]}
)",
                                                test::stand_in_player});

// Holds just a marker object, so finding HomeMarker proves that the home scene is the one loaded.
const char* home_scene = R"({"objects": [{"name": "HomeMarker", "components": []}]})";

using Prefs = std::map<std::string, int>;

// The run scene (index 1, with an empty home scene at 0) in the whole game, whose alert dialog,
// orientation and rating prompt the screens ask for.
struct Screens {
    // Declared first because members below are initialised from it, and members are initialised in
    // the order of their declaration.
    test::RunFixture fx;
    eng::PrefsStore* prefs = fx.prefs;
    eng::PlatformRecord& record = *fx.record;
    eng::AlertDialog& dialog = fx.game->outside().dialog();
    eng::Orientation& orientation = fx.game->outside().orientation();
    // Null until start() has run, as is ui; the helpers that read the scene need start() first.
    eng::World* w = nullptr;
    dw::UiManager* ui = nullptr;

    // The sprites carry the names given in the UIManager's soundOn and soundOff fields, so both
    // pictures exist when the scene is set up. The order of the two add_scene calls fixes the
    // indices the tests use: home is 0 and run is 1.
    Screens() {
        fx.assets.add_sprite({"sound_on", "", 96, 96});
        fx.assets.add_sprite({"sound_off", "", 96, 96});
        fx.scenes.add_scene("home.json", eng::Json::parse(home_scene));
        fx.scenes.add_scene("run.json", eng::Json::parse(run_screens));
    }
    // Returns void because ASSERT_NE leaves the function with a plain return when it fails.
    // Passing nothing leaves the keys absent, which the tests treat as a different case from
    // storing 0.
    void start(const Prefs& stored = {}) {
        for (auto& [key, value] : stored)
            prefs->set_int(key, value);
        // The scene starts after the preferences are written, since casual mode and sound are read
        // while it is set up.
        w = &fx.start_scene(1);
        ui = dw::UiManager::instance_of(*w);
        ASSERT_NE(ui, nullptr);
    }

    // Tells the object's own flag, not whether its parents are active too: ScoreNormal counts as
    // shown while the GameOver panel around it is hidden. A wrong path throws, so that it cannot
    // pass for a hidden object.
    bool shown(const std::string& path) {
        eng::GameObject* o = w->find_any(path);
        if (!o) throw std::runtime_error("no object " + path);
        return o->active_self();
    }
    // Takes the bare name of a child of UIManager, such as "Theme". The child must exist and carry
    // an AudioSource, because the result is dereferenced.
    eng::AudioSource& source(const std::string& name) {
        return *w->find_any("UIManager/" + name)->get_component<eng::AudioSource>();
    }
    std::string text(const std::string& path) {
        return w->find_any(path)->get_component<eng::UiText>()->text;
    }
    // Gives the sprite as a pointer, which the tests compare with the pointer the assets return
    // for a name.
    const eng::Sprite* sound_picture() {
        return w->find_any("Canvas/Sound")->get_component<eng::UiImage>()->sprite;
    }
    // find_any also reaches objects in a hidden group, so the spawner can be asked about its
    // routines while casual mode hides the chasers.
    dw::AutoObjectSpawner* spawner() {
        return w->find_any("Chasers/Spawner")->get_component<dw::AutoObjectSpawner>();
    }
    // Spawning routines running: hiding the chaser group ends them, a restart starts one.
    size_t spawning() { return w->scheduler().routine_count(*spawner()); }
    // Keeps an absent key apart from a stored 0, because an unset Sound means on while 0 means
    // off.
    std::optional<int> stored(const std::string& key) {
        if (!prefs->has(key)) return std::nullopt;
        return prefs->get_int(key);
    }
    dw::Player& player() { return *dw::Player::instance_of(*w); }
    // Marks the scene so that a reload shows: the marker is gone once the scene is made anew.
    void mark_scene() { w->find_any("Canvas/Hint")->set_name("Marked"); }
    // Also true when another scene has taken the place of the run, so it is read together with the
    // scene index.
    bool reloaded() { return w->find_any("Canvas/Marked") == nullptr; }

    // What the casual-mode switch and the set-up show: the two labels, the chaser group and the
    // two score groups, with the in-memory flag.
    struct ModeView {
        std::string label;
        bool casual_label, chasers, casual_scores, normal_scores;
        int is_enemy_off;
        // Compares every field, so one object left in the wrong state makes the whole view differ.
        bool operator==(const ModeView&) const = default;
    };
    // Reads everything the mode touches at one moment, which catches a switch that changes the
    // label but leaves a group or the flag behind.
    ModeView mode_view() {
        return {text("Canvas/CasualSwitch"),
                shown("Canvas/CasualLabel"),
                shown("Chasers"),
                shown("Canvas/GameOver/ScoreCasual"),
                shown("Canvas/GameOver/ScoreNormal"),
                ui->is_enemy_off};
    }
};

// GoogleTest builds a new RunScreens for each test, so the inherited helpers begin with a new
// game. The table tests leave this inherited one unstarted and use a local Screens for each row.
struct RunScreens : ::testing::Test, Screens {};

// The two views differ in every field: casual mode hides the chasers, shows its label and swaps
// the score groups. The score flags are already set while the panel around them is hidden, ready
// for the end of the run.
const Screens::ModeView normal_view{"Casual Mode (Off)", false, true, false, true, 0};
const Screens::ModeView casual_view{"Casual Mode (On)", true, false, true, false, 1};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// that holds Screens. Without it a failed comparison would print the view as raw bytes.
void PrintTo(const Screens::ModeView& v, std::ostream* os) {
    *os << v.label << " casualLabel=" << v.casual_label << " chasers=" << v.chasers
        << " casualScores=" << v.casual_scores << " normalScores=" << v.normal_scores
        << " isEnemyOff=" << v.is_enemy_off;
}

// An unset key must give the same view as a stored 0. Reading the key again at the end catches a
// set-up that writes a default: in the first row it must still be absent, not 0.
TEST_F(RunScreens, TheStoredCasualModeIsShownAtTheStartAndTheGameOverPanelIsHidden) {
    struct Case {
        std::optional<int> stored;
        Screens::ModeView view;
    } cases[] = {{std::nullopt, normal_view}, {0, normal_view}, {1, casual_view}};
    for (const Case& c : cases) {
        // A trace of -1 means that nothing was stored.
        SCOPED_TRACE(c.stored ? *c.stored : -1);
        Screens t;
        t.start(c.stored ? Prefs{{"CasualMode", *c.stored}} : Prefs{});
        EXPECT_EQ(t.mode_view(), c.view);
        EXPECT_FALSE(t.shown("Canvas/GameOver"));
        EXPECT_EQ(t.stored("CasualMode"), c.stored) << "the set-up only reads";
    }
}

// Silence is reached in two ways: the theme is not played at all, while the effects are muted. A
// stored 0 therefore gives a stopped but unmuted Theme and seven muted effects, and an unset key
// behaves like 1.
TEST_F(RunScreens, TheStoredSoundStartsTheMusicAndMutesOrUnmutesAllSevenEffectsTogether) {
    const char* effects[] = {"Click",         "Star",      "Beep",         "DroneHit",
                             "GameOverSound", "BubblePop", "CollectBubble"};
    struct Case {
        std::optional<int> stored;
        bool on;
    } cases[] = {{std::nullopt, true}, {1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? *c.stored : -1);
        Screens t;
        t.start(c.stored ? Prefs{{"Sound", *c.stored}} : Prefs{});
        EXPECT_EQ(t.sound_picture(), t.fx.assets.sprite(c.on ? "sound_on" : "sound_off"));
        EXPECT_EQ(t.source("Theme").is_playing(), c.on);
        EXPECT_FALSE(t.source("Theme").mute) << "the music is never muted";
        for (const char* e : effects)
            EXPECT_EQ(t.source(e).mute, !c.on) << e;
    }
}

TEST_F(RunScreens, TheCasualSwitchTwiceReturnsEverythingAndRestartsTheSpawnerOnlyOnTheSecondPress) {
    start();
    ASSERT_EQ(mode_view(), normal_view);
    ASSERT_EQ(spawning(), 1u);
    // Hiding the chaser group ends the spawner's routine, so the count goes from 1 to 0, and the
    // controller must let go of the spawner as well.
    ui->toggle_enemy();
    EXPECT_EQ(mode_view(), casual_view);
    EXPECT_EQ(stored("CasualMode"), 1);
    EXPECT_EQ(spawning(), 0u);
    EXPECT_EQ(ui->object_spawner.get(), nullptr);
    // The spawner can be found only after its group is active again, so the controller has to show
    // the group first. The count must come back to exactly 1; a 2 would mean that the routine had
    // been started twice.
    ui->toggle_enemy();
    EXPECT_EQ(mode_view(), normal_view);
    EXPECT_EQ(stored("CasualMode"), 0);
    EXPECT_EQ(spawning(), 1u) << "found once the chaser group is shown again";
    EXPECT_EQ(ui->object_spawner.get(), spawner());
}

// Starting a run hides the customising buttons and arrows and brings up Pause. It must not undo
// what casual mode set before: the label stays and the chasers remain hidden.
TEST_F(RunScreens, CasualModeSwitchedOnBeforeTheRunKeepsItsLabelWhenTheRunStarts) {
    start();
    ui->toggle_enemy();
    ui->game_is_started();
    EXPECT_TRUE(shown("Canvas/CasualLabel"));
    EXPECT_FALSE(shown("Chasers"));
    EXPECT_TRUE(shown("Canvas/Pause"));
    for (const char* hidden : {"Canvas/Head", "Canvas/Face", "Canvas/Scarf", "Canvas/Hat",
                               "Canvas/CustomArrow", "Canvas/EnergyArrow", "Canvas/GameOver"})
        EXPECT_FALSE(shown(hidden)) << hidden;
}

// The spawner, the continue and its component are built elsewhere: missing, they are skipped
// quietly and the rest of each operation still happens.
TEST_F(RunScreens, AbsentSpawnerAndContinueAreSkippedWithoutALogLine) {
    start({{"CasualMode", 1}});
    // Casual mode already hides the whole group. With the spawner's own flag off as well, showing
    // the group again does not make the spawner active, so the controller's search comes back
    // empty.
    w->find_any("Chasers/Spawner")->set_active(false);
    // Counted after the start, so that lines logged during the set-up do not matter.
    size_t lines = w->log().lines().size();
    ui->toggle_enemy();
    EXPECT_EQ(mode_view(), normal_view);
    EXPECT_EQ(stored("CasualMode"), 0);
    EXPECT_EQ(ui->object_spawner.get(), nullptr);
    // With the reference cleared, reward_video_play has to look the character up again before it
    // can go on.
    ui->player = nullptr;
    ui->reward_video_play();
    EXPECT_EQ(ui->player.get(), &player()) << "the live character is taken again";
    // Two frames give work put off to a later frame the chance to log something before the count
    // is compared.
    fx.frames(2);
    EXPECT_EQ(w->log().lines().size(), lines);
}

// Pausing and resuming click once each, so a row expects 2 or 0. A stored 2 is silent although it
// is not 0, since the click asks for exactly 1, and an unset key is read as 1.
TEST_F(RunScreens, PauseFreezesGameTimeAndMovementAndClicksOnlyWhenSoundIsExactlyOne) {
    struct Case {
        std::optional<int> stored;
        int clicks;
    } cases[] = {{std::nullopt, 2}, {1, 2}, {0, 0}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? *c.stored : -1);
        Screens t;
        t.start(c.stored ? Prefs{{"Sound", *c.stored}} : Prefs{});
        t.player().ready_to_go = true;
        // A few frames let the character get going first, so that standing still later is the work
        // of the pause.
        t.fx.frames(3);
        eng::Vec3 at = t.w->find_any("Player")->transform().position();
        double clock = t.w->time().clock;
        t.ui->pause_clicked();
        EXPECT_EQ(t.w->time().scale, 0);
        EXPECT_TRUE(t.shown("Canvas/PausePanel"));
        // Frames still run at scale 0 but add no game time, so position and clock are compared for
        // exact equality. Movement written without regard to the scale would show up here.
        t.fx.frames(30);
        EXPECT_EQ(t.w->find_any("Player")->transform().position(), at);
        EXPECT_EQ(t.w->time().clock, clock);
        t.ui->resume_clicked();
        EXPECT_EQ(t.w->time().scale, 1);
        EXPECT_FALSE(t.shown("Canvas/PausePanel"));
        // A single frame after resuming must be enough to move the character.
        t.fx.frames(1);
        EXPECT_NE(t.w->find_any("Player")->transform().position(), at);
        EXPECT_EQ(t.source("Click").playCount, c.clicks);
    }
}

// The second call must leave the panel and the Pause button as the first left them, so neither
// change may work as a toggle. Each call adds its own ifDue entry to the record, which makes two
// for two calls.
TEST_F(RunScreens, GameOverTwiceKeepsThePanelAndAsksTheRatingPromptEachTime) {
    start();
    ui->game_is_started();
    ui->game_over();
    EXPECT_TRUE(shown("Canvas/GameOver"));
    EXPECT_FALSE(shown("Canvas/Pause"));
    ui->game_over();
    EXPECT_TRUE(shown("Canvas/GameOver"));
    EXPECT_FALSE(shown("Canvas/Pause"));
    std::vector<eng::Json> asks = record.entries("ratingPrompts");
    ASSERT_EQ(asks.size(), 2u);
    for (const eng::Json& a : asks)
        EXPECT_EQ(a["request"], "ifDue");
    EXPECT_EQ(w->time().scale, 1) << "the scene goes on behind the panel";
}

TEST_F(RunScreens, PlayAgainAndHomeLoadTheirSceneAndLeaveTheTimeScaleAlone) {
    using Press = void (*)(dw::UiManager&);
    struct Case {
        const char* what;
        Press press;
        int scene;
    } cases[] = {
        {"play again", [](dw::UiManager& u) { u.play_again_or_home_clicked(1); }, 1},
        {"home from the game-over panel", [](dw::UiManager& u) { u.play_again_or_home_clicked(0); },
         0},
        {"home from the pause panel", [](dw::UiManager& u) { u.back_home_clicked(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screens t;
        t.start();
        // Pausing sets the scale to 0, which differs from the usual 1, so a load that reset the
        // scale would be noticed.
        t.ui->pause_clicked();
        t.mark_scene();
        c.press(*t.ui);
        t.fx.frames(1);
        EXPECT_EQ(t.w->scene_index(), c.scene);
        // Play again goes from scene 1 to scene 1, so the index alone proves nothing and the lost
        // marker has to show the reload. For home, the marker object of the other scene is looked
        // up.
        EXPECT_EQ(c.scene == 1 ? t.reloaded() : t.w->find("HomeMarker") != nullptr, true);
        EXPECT_EQ(t.w->time().scale, 0) << "loading a scene does not change the scale";
    }
}

TEST_F(RunScreens, TheDialogsShowTheirExactTexts) {
    start();
    ui->ask_orientation();
    eng::Json shown = dialog.to_json();
    EXPECT_EQ(shown["title"], "Select Orientation");
    EXPECT_EQ(shown["message"], "You can now play in landscape or portrait mode. Please select "
                                "one of the following, then rotate your phone.");
    EXPECT_EQ(dialog.labels(), (std::vector<std::string>{"Landscape", "Portrait"}));
    // The first dialog is closed before the next is asked for, so that the title, message and
    // labels read below belong to the vibration question.
    dialog.close_all();
    ui->ask_vibration();
    shown = dialog.to_json();
    EXPECT_EQ(shown["title"], "Phone Vibration");
    EXPECT_EQ(shown["message"], "Should the phone vibrate as you play? Please select On or Off.");
    EXPECT_EQ(dialog.labels(), (std::vector<std::string>{"On", "Off"}));
}

// Both settings store the opposite of what their keys say: Landscape writes 0 to
// isDriftwellLandscape and On writes 0 to DWVibrationOn. Code that reads these keys has to follow
// the same rule, or saved choices would flip.
TEST_F(RunScreens, SettingsChoicesStoreTheReversedValuesAndOnlyTheOrientationReloads) {
    using open_achievements = void (dw::UiManager::*)();
    struct Case {
        const char* what;
        // One of the two ask_ methods; the alias is just the type of a pointer to a UiManager
        // method without arguments.
        open_achievements open;
        std::optional<std::string> choice; // none: dismissed
        const char* key;
        std::optional<int> stored;
        // The orientation the device must be turned to, or none when no turn may be recorded, as
        // for both vibration answers and a dismissed dialog.
        std::optional<eng::Orientation::Kind> turned;
        bool reload;
    } cases[] = {
        {"landscape", &dw::UiManager::ask_orientation, "Landscape", "isDriftwellLandscape", 0,
         eng::Orientation::Kind::LandscapeLeft, true},
        {"portrait, already set", &dw::UiManager::ask_orientation, "Portrait",
         "isDriftwellLandscape", 1, eng::Orientation::Kind::Portrait, true},
        {"orientation dismissed", &dw::UiManager::ask_orientation, std::nullopt,
         "isDriftwellLandscape", std::nullopt, std::nullopt, false},
        {"vibration on", &dw::UiManager::ask_vibration, "On", "DWVibrationOn", 0, std::nullopt,
         false},
        {"vibration off", &dw::UiManager::ask_vibration, "Off", "DWVibrationOn", 1, std::nullopt,
         false},
        {"vibration dismissed", &dw::UiManager::ask_vibration, std::nullopt, "DWVibrationOn",
         std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screens t;
        t.start();
        t.mark_scene();
        (t.ui->*c.open)();
        EXPECT_TRUE(t.dialog.is_open());
        // A choice is pressed by the label on its button; a row without one dismisses the dialog,
        // which must change nothing.
        bool answered = c.choice ? t.dialog.press_button(*c.choice) : t.dialog.cancel();
        EXPECT_TRUE(answered);
        t.fx.frames(1);
        EXPECT_EQ(t.stored(c.key), c.stored);
        std::vector<eng::Json> turns = t.record.entries("orientation");
        EXPECT_EQ(turns.size(), c.turned ? 1u : 0u);
        if (c.turned) {
            EXPECT_EQ(t.orientation.current(), *c.turned);
        }
        EXPECT_EQ(t.reloaded(), c.reload);
        EXPECT_EQ(t.w->scene_index(), 1);
        // The store was empty at the start, so its total size also catches a key written by the
        // set-up or by the wrong setting.
        EXPECT_EQ(t.prefs->all().size(), c.stored ? 1u : 0u) << "nothing else is stored";
    }
}

// With no key stored the sound counts as on, so the two presses take the key from unset to 0 and
// then to 1.
TEST_F(RunScreens, TheSoundSwitchTwiceReturnsWhereItWasAndClicksOnlyWhenTurnedOn) {
    start();
    ui->on_off_sound();
    EXPECT_EQ(stored("Sound"), 0);
    EXPECT_EQ(sound_picture(), fx.assets.sprite("sound_off"));
    EXPECT_FALSE(source("Theme").is_playing()) << "paused";
    EXPECT_FALSE(source("Theme").mute);
    EXPECT_TRUE(source("Star").mute);
    EXPECT_EQ(source("Click").playCount, 0);
    // This press has to unmute Click as well as play it. The first press left its count at 0, so
    // the one click belongs to turning the sound on.
    ui->on_off_sound();
    EXPECT_EQ(stored("Sound"), 1);
    EXPECT_EQ(sound_picture(), fx.assets.sprite("sound_on"));
    EXPECT_TRUE(source("Theme").is_playing());
    EXPECT_FALSE(source("Star").mute);
    EXPECT_FALSE(source("Click").mute);
    EXPECT_EQ(source("Click").playCount, 1);
}

// Losing the focus pauses only when three things hold together: the run has begun, the character
// is alive and the game is not paused yet. The first row meets all three and each later row breaks
// one of them.
TEST_F(RunScreens, FocusLossPausesARunningRunAndNothingElse) {
    struct Case {
        const char* what;
        bool ready, dead, paused_before;
        bool pauses;
    } cases[] = {
        {"running", true, false, false, true},
        {"before the run", false, false, false, false},
        {"crashed, on the game-over panel", true, true, false, false},
        {"already paused", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screens t;
        t.start();
        t.player().ready_to_go = c.ready;
        t.player().is_dead = c.dead;
        if (c.paused_before) t.ui->pause_clicked();
        // Counted after the optional pause, whose own click would otherwise be put down to the
        // lost focus. In the last row the count is 1 here and must still be 1 afterwards.
        int clicks = t.source("Click").playCount;
        float scale = t.w->time().scale;
        t.w->input().lose_focus();
        t.fx.frames(1);
        EXPECT_EQ(t.w->time().scale, c.pauses ? 0 : scale);
        EXPECT_EQ(t.shown("Canvas/PausePanel"), c.pauses || c.paused_before);
        EXPECT_EQ(t.source("Click").playCount, clicks + (c.pauses ? 1 : 0));
        // More frames without focus catch a pause that is undone, or one that comes late in a row
        // that expects none.
        t.fx.frames(5);
        EXPECT_EQ(t.w->time().scale, c.pauses ? 0 : scale) << "it stays paused";
    }
}

} // namespace

/*
 * Builds scene texts out of JSON object lists and runs the whole game over them, one frame at a
 * time, so tests can drive the character and read back what happened. RunFixture fills the game's
 * content, creates the game from it, then adds, validates and loads scenes; time passes only
 * through its frames(). RunRig puts one fixture over a fuller scene and a folder of its own, and
 * adds taps, touches and look-ups by path. A rig needs start() before its character, energy or
 * score pointers are used, and start_running() before anything that depends on the run being under
 * way.
 */
#pragma once

#include "app/game.h"
#include "core/game_controller.h"
#include "core/health.h"
#include "core/player.h"
#include "core/score_system.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_text.h"
#include "screens/ui_manager.h"
#include "tests/support/temp_dir.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace test {

// A scene of these runs of objects, each run a comma-separated list of them.
inline std::string scene_of(std::initializer_list<const char*> runs) {
    // Plain joining of text, with no parsing here: two runs A and B become {"objects": [A,B and
    // then the closing brackets. A run must therefore hold at least one object and carry no comma
    // at either end, or the result is not valid JSON. Mistakes surface later, when start_run
    // parses the text.
    std::string text = R"({"objects": [)";
    // Empty for the first run and a comma from then on, so that commas fall only between runs.
    const char* separator = "";
    for (const char* run : runs) {
        text += separator;
        text += run;
        separator = ",";
    }
    return text + "\n]}";
}

// A character whose hint, countdown, burst label, bubble, moods, explosion and chaser are all
// bare stand-ins, for a scene that tests something else.
inline const char* stand_in_player = R"(
  {"name": "Player", "tag": "Player", "components": [{"type": "Player", "fields": {"thisTransform": "Player", "spriteTransform": "Player/Sprite", "speed": 5, "instructiontext": "Canvas/Hint", "StartCountDownLayer": "Canvas/Countdown", "StartCountDownTXT": "Canvas/Countdown/Text", "BoostText": "Canvas/Boost", "Bubble": "UnusedBubble", "HappyLayer": "UnusedHappyLayer", "OuchLayer": "UnusedOuchLayer", "YumLayer": "UnusedYumLayer", "ScaredLayer": "UnusedScaredLayer", "explosion": "UnusedExplosion", "thisEnemy": "UnusedThisEnemy"}}]},
  {"name": "Sprite", "parent": "Player", "components": [{"type": "SpriteRenderer"}, {"type": "Animator", "enabled": false}]},
  {"name": "UnusedBubble", "active": false, "components": []},
  {"name": "UnusedHappyLayer", "active": false, "components": []},
  {"name": "UnusedOuchLayer", "active": false, "components": []},
  {"name": "UnusedYumLayer", "active": false, "components": []},
  {"name": "UnusedScaredLayer", "active": false, "components": []},
  {"name": "UnusedExplosion", "active": false, "components": []},
  {"name": "UnusedThisEnemy", "active": false, "components": []})";

// Bare stand-ins for the buttons, labels and sounds a UIManager must name, beside those a scene
// wires for real.
inline const char* stand_in_ui_links = R"(
  {"name": "UnusedHeadBtn", "active": false, "components": []},
  {"name": "UnusedFaceBtn", "active": false, "components": []},
  {"name": "UnusedScarfBtn", "active": false, "components": []},
  {"name": "UnusedHatBtn", "active": false, "components": []},
  {"name": "UnusedCustomArrow", "active": false, "components": []},
  {"name": "UnusedEnergyMeterArrow", "active": false, "components": []},
  {"name": "UnusedEnemy", "active": false, "components": []},
  {"name": "UnusedCasualmodeTXT", "active": false, "components": []},
  {"name": "UnusedScoreCasual", "active": false, "components": []},
  {"name": "UnusedScoreNormal", "active": false, "components": []},
  {"name": "UnusedPaused", "active": false, "components": []},
  {"name": "UnusedSoundBtn", "parent": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
  {"name": "UnusedCasualModeBTNText", "parent": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "UnusedSound", "components": [{"type": "AudioSource"}]},
  {"name": "UnusedCountDown", "components": [{"type": "AudioSource"}]},
  {"name": "UnusedThemeMusic", "components": [{"type": "AudioSource"}]})";

// A cut-down run scene: the camera, the three controllers, the countdown overlay and the
// character with its sprite, on the real component types.
inline const std::string small_run_scene = scene_of({R"(
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, -2, -10], "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"name": "GameController", "components": [{"type": "GameController"}]},
  {"name": "UIManager", "components": [{"type": "UIManager", "fields": {"starTxt": "Canvas/Stars", "pauseBtn": "Canvas/Pause", "gameOver": "Canvas/GameOver", "headBtn": "UnusedHeadBtn", "faceBtn": "UnusedFaceBtn", "scarfBtn": "UnusedScarfBtn", "hatBtn": "UnusedHatBtn", "customArrow": "UnusedCustomArrow", "energyMeterArrow": "UnusedEnergyMeterArrow", "enemy": "UnusedEnemy", "casualmodeTXT": "UnusedCasualmodeTXT", "ScoreCasual": "UnusedScoreCasual", "ScoreNormal": "UnusedScoreNormal", "paused": "UnusedPaused", "soundBtn": "Canvas/UnusedSoundBtn", "CasualModeBTNText": "Canvas/UnusedCasualModeBTNText", "sound": "UnusedSound", "star": "UnusedStar", "countDown": "UnusedCountDown", "themeMusic": "UnusedThemeMusic", "dronehit": "UnusedDronehit", "gameover": "UnusedGameover", "bubblepopping": "UnusedBubblepopping", "collectbubble": "UnusedCollectbubble"}}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Hint", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Countdown", "parent": "Canvas", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "Text", "parent": "Canvas/Countdown", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Get Ready!"}}]},
  {"name": "Pause", "parent": "Canvas", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "GameOver", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Stars", "parent": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "Boost", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "BoostButton", "parent": "Canvas", "components": [{"type": "RectTransform"}, {"type": "SpeedBurstScript", "fields": {"requiredHoldTime": 0.5, "onLongClick": []}}]}
)",
                                                     stand_in_player, stand_in_ui_links, R"(
  {"name": "UnusedStar", "components": [{"type": "AudioSource"}]},
  {"name": "UnusedDronehit", "components": [{"type": "AudioSource"}]},
  {"name": "UnusedGameover", "components": [{"type": "AudioSource"}]},
  {"name": "UnusedBubblepopping", "components": [{"type": "AudioSource"}]},
  {"name": "UnusedCollectbubble", "components": [{"type": "AudioSource"}]}
)"});

// The whole game as the program builds it (its types, sprites, sounds, subsystems, stored state
// and outside services) over scenes the test adds. Stored state is in memory unless the options
// name a folder.
struct RunFixture {
    // Declared first because members are initialised in order: the three references below bind to
    // parts of it. Destruction goes the other way, so the game is gone before the content it was
    // built from.
    app::GameContent content;
    eng::TypeRegistry& types = content.types;
    eng::Assets& assets = content.assets;
    eng::SceneLibrary& scenes = content.scenes;
    // A pointer, not a plain member, because the game can only be built in the constructor's body,
    // after the content has been filled.
    std::unique_ptr<app::Game> game;
    // These three point into the game, which owns what they refer to. They are set at the end of
    // the constructor and stay usable as long as the fixture lives.
    eng::World* world = nullptr;
    eng::PlatformRecord* record = nullptr;
    eng::PrefsStore* prefs = nullptr;

    // With no argument nothing is kept on disk; RunRig passes options that name a folder.
    explicit RunFixture(const app::GameOptions& options = app::GameOptions::in_memory()) {
        // Must come before the game is created, which takes the content with its types and assets
        // already registered.
        app::add_game_types_and_assets(content);
        game = std::make_unique<app::Game>(content, options);
        world = &game->world();
        record = &game->record();
        prefs = &game->prefs();
    }
    // Takes scene text, not a file name; text that does not parse fails here, before anything is
    // loaded. The scene is then started by index 0, so this counts on run.json being the first
    // scene in the library. A test with several scenes adds them itself and calls start_scene or
    // start with the index it wants.
    eng::World& start_run(const std::string& scene = small_run_scene) {
        scenes.add_scene("run.json", eng::Json::parse(scene));
        return start_scene(0);
    }
    // Loads the scene; one frame runs.
    eng::World& start_scene(int index) {
        eng::World& w = start(index);
        // The load only takes effect during a frame, so this one is what makes the scene's objects
        // available to look up when the call returns.
        frames(1);
        return w;
    }
    // Loads the scene on the next frame; none has run yet.
    eng::World& start(int index = 0) {
        // Checked before the load, so a scene with a required field left empty, or a path that
        // leads to no object, throws a SceneError naming the field and the world is never asked to
        // load it. It covers the library as a whole, so call this after the last scene has been
        // added.
        scenes.validate(types, assets);
        world->load_scene(index);
        return *world;
    }
    // Runs n frames of equal length, by default 1/60 s each: the four-second countdown takes about
    // 240 of them. The length is real time, before the world's time scale; at scale 0 the frames
    // still run and input is still handled, but the countdown stands still. Zero or a negative n
    // runs nothing.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            world->frame(dt);
    }
};

// The run scene's working parts on the real component types: the controllers, the character
// with its energy, moods, shield bubble and explosion, the shield display, the scoring, the
// effect sounds, the game-over panel with its records, and a chaser.
inline const std::string rig_scene = scene_of({R"(
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, -2, -10], "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"name": "GameController", "components": [{"type": "GameController"}]},
  {"name": "UIManager", "components": [{"type": "UIManager", "fields": {"starTxt": "Canvas/Stars", "pauseBtn": "Canvas/Pause", "gameOver": "Canvas/GameOver", "star": "UIManager/Star", "dronehit": "UIManager/DroneHit", "gameover": "UIManager/GameOverSound", "bubblepopping": "UIManager/BubblePop", "collectbubble": "UIManager/CollectBubble", "headBtn": "UnusedHeadBtn", "faceBtn": "UnusedFaceBtn", "scarfBtn": "UnusedScarfBtn", "hatBtn": "UnusedHatBtn", "customArrow": "UnusedCustomArrow", "energyMeterArrow": "UnusedEnergyMeterArrow", "enemy": "UnusedEnemy", "casualmodeTXT": "UnusedCasualmodeTXT", "ScoreCasual": "UnusedScoreCasual", "ScoreNormal": "UnusedScoreNormal", "paused": "UnusedPaused", "soundBtn": "Canvas/UnusedSoundBtn", "CasualModeBTNText": "Canvas/UnusedCasualModeBTNText", "sound": "UnusedSound", "countDown": "UnusedCountDown", "themeMusic": "UnusedThemeMusic"}}]},
  {"name": "Star", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "star"}}]},
  {"name": "DroneHit", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "dronehit"}}]},
  {"name": "GameOverSound", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "gameover"}}]},
  {"name": "BubblePop", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "bubblepop"}}]},
  {"name": "CollectBubble", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "collectbubble"}}]},
  {"name": "ScoreSystem", "components": [{"type": "ScoreSystem", "fields": {"vertScoretext": "Canvas/Distance", "highScore": "Canvas/GameOver/HighScore", "highVertScore": "Canvas/GameOver/HighVertScore", "lifeVertScore": "Canvas/GameOver/LifeVertScore", "casualhighScore": "Canvas/GameOver/CasualHighScore", "casualhighVertScore": "Canvas/GameOver/CasualHighVertScore", "casuallifeVertScore": "Canvas/GameOver/CasualLifeVertScore"}}]},
  {"name": "BubbleShieldTimer", "components": [{"type": "BubbleShieldTimer", "fields": {"uiText": "Canvas/Shield/Count", "mainTimer": 10, "shieldUI": "Canvas/Shield"}}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "TapSurface", "parent": "Canvas", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "raycastTarget": true}}, {"type": "EventTrigger", "fields": {"onPointerDown": [{"target": "Player", "component": "Player", "method": "HandDown"}], "onPointerUp": [{"target": "Player", "component": "Player", "method": "HandUp"}]}}]},
  {"name": "Hint", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Countdown", "parent": "Canvas", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "Text", "parent": "Canvas/Countdown", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Get Ready!"}}]},
  {"name": "Pause", "parent": "Canvas", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "Stars", "parent": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "Distance", "parent": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "Boost", "parent": "Canvas", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "EnergyBar", "parent": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
  {"name": "LowEnergy", "parent": "Canvas", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "LowEnergyMeter", "parent": "Canvas", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "Shield", "parent": "Canvas", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "Count", "parent": "Canvas/Shield", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "GameOver", "parent": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Cause", "parent": "Canvas/GameOver", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Crashed!"}}]},
  {"name": "HighScore", "parent": "Canvas/GameOver", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "HighVertScore", "parent": "Canvas/GameOver", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "LifeVertScore", "parent": "Canvas/GameOver", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "CasualHighScore", "parent": "Canvas/GameOver", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "CasualHighVertScore", "parent": "Canvas/GameOver", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "CasualLifeVertScore", "parent": "Canvas/GameOver", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "Chaser", "position": [0, 6], "components": []},
  {"name": "Player", "tag": "Player", "components": [{"type": "Player", "fields": {"thisTransform": "Player", "spriteTransform": "Player/Sprite", "speed": 5, "instructiontext": "Canvas/Hint", "StartCountDownLayer": "Canvas/Countdown", "StartCountDownTXT": "Canvas/Countdown/Text", "BoostText": "Canvas/Boost", "HappyLayer": "Player/Sprite/Happy", "OuchLayer": "Player/Sprite/Ouch", "YumLayer": "Player/Sprite/Yum", "ScaredLayer": "Player/Sprite/Scared", "Bubble": "Player/Sprite/Bubble", "explosion": "Player/Explosion", "thisEnemy": "Chaser"}}, {"type": "Health", "fields": {"healthbar": "Canvas/EnergyBar", "healthAlert": "Canvas/LowEnergy", "healthAlertMeter": "Canvas/LowEnergyMeter", "WorriedLayer": "Player/Sprite/Worried", "deathByEnergy": "Canvas/GameOver/Cause"}}, {"type": "BoxCollider2D", "fields": {"size": [0.3, 0.3], "isTrigger": true}}]},
  {"name": "Sprite", "parent": "Player", "components": [{"type": "SpriteRenderer"}, {"type": "Animator", "enabled": false}]},
  {"name": "Happy", "parent": "Player/Sprite", "active": false},
  {"name": "Ouch", "parent": "Player/Sprite", "active": false},
  {"name": "Yum", "parent": "Player/Sprite", "active": false},
  {"name": "Scared", "parent": "Player/Sprite", "active": false},
  {"name": "Worried", "parent": "Player/Sprite", "active": false},
  {"name": "Bubble", "parent": "Player/Sprite", "active": false},
  {"name": "Explosion", "parent": "Player", "active": false, "components": [{"type": "SpriteRenderer", "fields": {"sprite": "explosion_0"}}, {"type": "Animator", "fields": {"frames": ["explosion_0", "explosion_1", "explosion_2"], "framesPerSecond": 10, "loop": false, "onFinished": [{"target": "Player/Explosion", "component": "ExplosionScript", "method": "FinishExplode"}]}}, {"type": "ExplosionScript"}]}
)",
                                               stand_in_ui_links});

// The rig's scene over real stored state (preferences, achievements, leaderboards, analytics, in
// a folder of its own) and the outside services, all recorded.
struct RunRig {
    // Must stay the first member: the fixture on the next line is built from its path, and being
    // destroyed last it outlives the game that stores its state there.
    TempDir dir{"run-rig"};
    RunFixture fx{options(dir)};
    // This and the pointers below are shortcuts into the fixture's game, so they have to be
    // declared after it. They hold from construction on, before any scene is loaded, which lets a
    // test store preferences ahead of start().
    app::Game& game = *fx.game;
    eng::PlatformRecord& record = game.record();
    eng::Database* db = &game.database();
    eng::PrefsStore* prefs = &game.prefs();
    eng::Achievements* achievements = &game.achievements();
    eng::OutsideServices* outside = &game.outside();
    eng::World* w = fx.world;
    // Null until start() finds them in the loaded scene. They belong to that scene's objects, so a
    // test that loads a scene by another way than start() has to look them up again.
    dw::Player* player = nullptr;
    dw::Health* health = nullptr;
    dw::ScoreSystem* score = nullptr;

    // Static, as it runs while the rig's own members are still being initialised and may use
    // nothing but the folder it is given.
    static app::GameOptions options(const TempDir& dir) {
        // Starts from the in-memory settings and changes just the two about stored state, so the
        // rest stays as in a plain RunFixture.
        app::GameOptions o = app::GameOptions::in_memory();
        o.keep_stored_state = true;
        o.data_dir = eng::utf8_of(dir.path());
        return o;
    }

    // Loads the scene with these preferences stored; one frame runs.
    eng::World& start(std::initializer_list<std::pair<const char*, int>> stored = {}) {
        // Written before the scene loads, so that components already see the values in their
        // set-up on the first frame. For instance {{"CasualMode", 1}} makes the run casual from
        // its start, whereas setting the preference after start() changes it midway.
        for (auto& [key, value] : stored)
            prefs->set_int(key, value);
        fx.start_run(rig_scene);
        // The look-ups have to follow start_run, whose single frame has created the objects.
        player = dw::Player::instance_of(*w);
        health = w->find_first<dw::Health>();
        score = w->find_first<dw::ScoreSystem>();
        return *w;
    }
    // The start tap, released at once, and the countdown to the run.
    void start_running() {
        // Calls the character directly, not through the tap surface, so press and release fall
        // between the same two frames. With the release already done when the run begins, the
        // start tap leaves no guard behind and the first tap() afterwards turns the character.
        player->hand_down();
        player->hand_up();
        // The countdown needs about 240 frames, far below the cap. The cap ends the loop when the
        // run cannot start, for example at time scale 0; the method then returns with ready_to_go
        // still false. It stops on the frame that starts the run, before the first movement frame.
        for (int i = 0; i < 1000 && !player->ready_to_go; ++i)
            fx.frames(1);
    }
    // A tap on the tap surface, released on the next frame.
    void tap() {
        // The middle of the 540 x 960 screen. The rig's tap surface is stretched over the whole
        // canvas and passes the press to HandDown and the release to HandUp, so this goes the full
        // way through input and events.
        w->input().press({270, 480});
        // The press needs a frame of its own to be handled before the release. A tap thus takes
        // two frames, 1/30 s, in which a running character also moves: three taps cost 6 energy
        // and advance the run by six frames.
        fx.frames(1);
        w->input().release();
        fx.frames(1);
    }
    // Adding 0.5 before the cut to a whole number rounds to the nearest frame: 1 s gives 60.5 and
    // so 60 frames, 0.33 s gives 20.3 and so 20, where cutting 19.8 alone would give 19.
    void seconds(float s) { fx.frames(static_cast<int>(s * 60 + 0.5f)); }

    // A tagged object with a trigger area, put where the character stands; touched on the next
    // physics step. What touching uses up may be gone by the time this returns: hence a checked
    // handle.
    eng::Ref<eng::GameObject> touch(const std::string& tag) {
        // Each call makes a new object, and this method never removes it; whatever the touch does
        // not use up stays in the scene where it was put.
        eng::GameObject& o = w->create_object("Thing");
        // The tag is what sets one touched thing apart from another here, since name, size and
        // place are the same for all: "Star", "sugar" and "Bullet" differ in nothing else.
        o.set_tag(tag);
        o.transform().set_position(w->find_any("Player")->transform().position());
        auto* box = o.add_component<eng::Collider>();
        // Half of this plus half of the character's 0.3 box makes a reach of 0.25. At speed 5 a
        // running character covers 5/60, about 0.083, per frame, so after both frames below it is
        // some 0.167 away and still overlaps. A smaller box or more speed could carry it clear
        // before the touch is noticed.
        box->set_size({0.2f, 0.2f});
        box->set_trigger(true);
        // Taken before the frames run, while the object surely exists; afterwards the plain
        // reference may point at something already destroyed.
        eng::Ref<eng::GameObject> handle(&o);
        fx.frames(2);
        return handle;
    }
    // Reads the object's own active flag, not its parents': Canvas/Shield/Count reads as shown
    // even while Canvas/Shield is hidden. A path that leads to nothing gives false, so a false
    // result does not tell a hidden object from an absent or misspelt one.
    bool shown(const std::string& path) const {
        eng::GameObject* o = w->find_any(path);
        return o && o->active_self();
    }
    int plays(const std::string& source) const {
        return w->find_any("UIManager/" + source)->get_component<eng::AudioSource>()->playCount;
    }
    // Works on labels that are hidden as well, which is how the cause of the end can be read
    // before the panel is up. Unlike shown(), it needs the path to exist and to carry a Text.
    std::string text(const std::string& path) const {
        return w->find_any(path)->get_component<eng::UiText>()->text;
    }
    // Finds the controller anew on each call, so it needs no pointer set by start(), only a loaded
    // scene.
    int stars() const { return dw::GameController::instance_of(*w)->total_stars; }
    size_t count(const std::string& channel) const { return record.count(channel); }
};

} // namespace test

#include "screens/ui_manager.h"

#include "core/game_controller.h"
#include "core/player.h"
#include "core/read_pref.h"
#include "core/shown.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/services/rating_prompt.h"
#include "platform/ui/overlays/alert_dialog.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "screens/settings_dialogs.h"
#include "screens/sound_switch.h"
#include "world/auto_object_spawner.h"

#include <string>

namespace dw {

namespace {

constexpr const char* casual_off_label = "Casual Mode (Off)";
constexpr const char* casual_on_label = "Casual Mode (On)";

} // namespace

void UIManager::describe(eng::TypeBuilder<UIManager>& t) {
    t.field("gameController", &UIManager::gameController)
        .optional("found at start: the world's GameController")
        .field("player", &UIManager::player)
        .optional("found at start: the world's Player")
        .field("isEnemyOff", &UIManager::isEnemyOff)
        .field("spawnCNTR", &UIManager::spawnCNTR)
        .optional("found at start: the scene's spawner")
        .field("pauseBtn", &UIManager::pauseBtn)
        .field("headBtn", &UIManager::headBtn)
        .field("faceBtn", &UIManager::faceBtn)
        .field("scarfBtn", &UIManager::scarfBtn)
        .field("hatBtn", &UIManager::hatBtn)
        .field("customArrow", &UIManager::customArrow)
        .field("energyMeterArrow", &UIManager::energyMeterArrow)
        .field("enemy", &UIManager::enemy)
        .field("casualmodeTXT", &UIManager::casualmodeTXT)
        .field("ScoreCasual", &UIManager::ScoreCasual)
        .field("ScoreNormal", &UIManager::ScoreNormal)
        .field("paused", &UIManager::paused)
        .field("gameOver", &UIManager::gameOver)
        .field("soundBtn", &UIManager::soundBtn)
        .field("soundOn", &UIManager::soundOn)
        .field("soundOff", &UIManager::soundOff)
        .field("starTxt", &UIManager::starTxt)
        .field("CasualModeBTNText", &UIManager::CasualModeBTNText)
        .field("sound", &UIManager::sound)
        .field("star", &UIManager::star)
        .field("countDown", &UIManager::countDown)
        .field("themeMusic", &UIManager::themeMusic)
        .field("dronehit", &UIManager::dronehit)
        .field("gameover", &UIManager::gameover)
        .field("bubblepopping", &UIManager::bubblepopping)
        .field("collectbubble", &UIManager::collectbubble)
        .method("CheckSound", &UIManager::CheckSound)
        .method("GameIsStarted", &UIManager::GameIsStarted)
        .method("UpdateStar", &UIManager::UpdateStar)
        .method("GameOver", &UIManager::GameOver)
        .method("PauseBtn_Onclick", &UIManager::PauseBtn_Onclick)
        .method("ResumeBtn_Onclick", &UIManager::ResumeBtn_Onclick)
        .method("enemyBTNonoff", &UIManager::enemyBTNonoff)
        .method("BackHomeBtn_Onclick", &UIManager::BackHomeBtn_Onclick)
        .method("PlayAgainOrBackHomeBtn_Onclick", &UIManager::PlayAgainOrBackHomeBtn_Onclick)
        .method("RewardVideoPlay", &UIManager::RewardVideoPlay)
        .method("DWOrientation", &UIManager::DWOrientation)
        .method("DWVibrationON", &UIManager::DWVibrationON)
        .method("OnOffSound", &UIManager::OnOffSound);
}

void UIManager::start() {
    gameController = GameController::Instance(world());
    set_shown(gameOver, false);
    player = Player::Instance(world());
    isEnemyOff = read_pref(world(), stored::CasualMode);
    if (isEnemyOff <= 0) {
        if (CasualModeBTNText) CasualModeBTNText->set_text(casual_off_label);
        set_shown(casualmodeTXT, false);
        set_shown(enemy, true);
        set_shown(ScoreCasual, false);
        set_shown(ScoreNormal, true);
    } else {
        set_shown(casualmodeTXT, true);
        set_shown(ScoreCasual, true);
        set_shown(ScoreNormal, false);
        set_shown(enemy, false);
        if (CasualModeBTNText) CasualModeBTNText->set_text(casual_on_label);
    }
    CheckSound();
}

// A window that loses the focus, or is minimised, in the middle of a run pauses it as the pause
// button would; the player resumes it.
void UIManager::update() {
    if (world().input().focus_lost() && running() && world().time().scale != 0) PauseBtn_Onclick();
}

// The music is never muted, only started; the effect sources follow the setting together.
void UIManager::CheckSound() {
    if (read_pref(world(), stored::Sound) >= 1) {
        if (soundBtn) soundBtn->set_sprite(soundOn);
        if (themeMusic) themeMusic->play();
        mute_effects(false);
    } else {
        if (soundBtn) soundBtn->set_sprite(soundOff);
        mute_effects(true);
    }
}

void UIManager::GameIsStarted() {
    set_shown(pauseBtn, true);
    set_shown(gameOver, false);
    for (const eng::Ref<eng::GameObject>& b : {headBtn, faceBtn, scarfBtn, hatBtn})
        set_shown(b, false);
    set_shown(energyMeterArrow, false);
    set_shown(customArrow, false);
    if (read_pref(world(), stored::CasualMode) > 0) set_shown(casualmodeTXT, true);
}

void UIManager::UpdateStar(int starAmount) {
    if (starTxt) starTxt->set_text(std::to_string(starAmount));
}

// The scene goes on behind the panel: the game-time scale is left as it is.
void UIManager::GameOver() {
    set_shown(gameOver, true);
    world().services().get<eng::RatingPrompt>().request_if_due();
    set_shown(pauseBtn, false);
}

// Pausing is the game-time scale alone: movement, physics and every timed wait stand still while
// per-frame calls and the buttons go on.
void UIManager::PauseBtn_Onclick() {
    world().set_time_scale(0);
    set_shown(paused, true);
    play_click();
}

void UIManager::ResumeBtn_Onclick() {
    set_shown(paused, false);
    world().set_time_scale(1);
    play_click();
}

// Only what is listed changes at once; everything else that casual mode affects reads the stored
// flag itself when it next looks.
void UIManager::enemyBTNonoff() {
    if (read_pref(world(), stored::CasualMode) <= 0) {
        set_shown(casualmodeTXT, true);
        set_shown(enemy, false);
        set_shown(ScoreCasual, true);
        set_shown(ScoreNormal, false);
        isEnemyOff = 1;
        write_pref(world(), stored::CasualMode, 1);
        if (CasualModeBTNText) CasualModeBTNText->set_text(casual_on_label);
    } else {
        set_shown(enemy, true);
        set_shown(casualmodeTXT, false);
        isEnemyOff = 0;
        set_shown(ScoreCasual, false);
        set_shown(ScoreNormal, true);
        write_pref(world(), stored::CasualMode, 0);
        restart_snowballs();
        if (CasualModeBTNText) CasualModeBTNText->set_text(casual_off_label);
    }
}

// Switching the chaser group off ended the spawner's routine; showing the group again does not
// start it by itself.
void UIManager::restart_snowballs() {
    spawnCNTR = world().find_first<AutoObjectSpawner>();
    if (spawnCNTR) spawnCNTR->turnONSnowballs();
}

// The home screen sets the game-time scale back to 1 when it is created.
void UIManager::BackHomeBtn_Onclick() {
    world().load_scene(0);
}

void UIManager::PlayAgainOrBackHomeBtn_Onclick(int sceneIndex) {
    world().load_scene(sceneIndex);
}

// Continues are not counted: every game-over screen offers the continue again.
void UIManager::RewardVideoPlay() {
    player = world().find_first<Player>();
    if (player) player->rewardvideocompleted();
}

void UIManager::DWOrientation() {
    world().services().get<eng::AlertDialog>().show(orientation_dialog(world()));
}

void UIManager::DWVibrationON() {
    world().services().get<eng::AlertDialog>().show(vibration_dialog(world()));
}

// The effects are muted with the sound, so that none is heard while it is off.
void UIManager::OnOffSound() {
    mute_effects(!toggle_sound(world(), {soundBtn, soundOn, soundOff, sound, themeMusic}));
}

void UIManager::mute_effects(bool muted) {
    for (const eng::Ref<eng::AudioSource>& effect :
         {sound, star, countDown, dronehit, gameover, bubblepopping, collectbubble})
        if (effect) effect->set_mute(muted);
}

void UIManager::play_click() {
    if (sound && read_pref(world(), stored::Sound) == 1) sound->play();
}

// "Running" as the rest of the game means it: started and not crashed or exhausted.
bool UIManager::running() const {
    return player && player->readyToGo && !player->isDead;
}

} // namespace dw

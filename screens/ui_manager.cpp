#include "screens/ui_manager.h"

#include "core/game_controller.h"
#include "core/player.h"
#include "core/read_pref.h"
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

void UiManager::describe(eng::TypeBuilder<UiManager>& t) {
    t.field("gameController", &UiManager::game_controller)
        .optional("found at start: the world's GameController")
        .field("player", &UiManager::player)
        .optional("found at start: the world's Player")
        .field("isEnemyOff", &UiManager::is_enemy_off)
        .field("spawnCNTR", &UiManager::object_spawner)
        .optional("found at start: the scene's spawner")
        .field("pauseBtn", &UiManager::pause_btn)
        .field("headBtn", &UiManager::head_btn)
        .field("faceBtn", &UiManager::face_btn)
        .field("scarfBtn", &UiManager::scarf_btn)
        .field("hatBtn", &UiManager::hat_btn)
        .field("customArrow", &UiManager::custom_arrow)
        .field("energyMeterArrow", &UiManager::energy_meter_arrow)
        .field("enemy", &UiManager::enemy)
        .field("casualmodeTXT", &UiManager::casual_mode_text)
        .field("ScoreCasual", &UiManager::score_casual)
        .field("ScoreNormal", &UiManager::score_normal)
        .field("paused", &UiManager::paused)
        .field("gameOver", &UiManager::game_over_panel)
        .field("soundBtn", &UiManager::sound_btn)
        .field("soundOn", &UiManager::sound_on_picture)
        .field("soundOff", &UiManager::sound_off_picture)
        .field("starTxt", &UiManager::star_text)
        .field("CasualModeBTNText", &UiManager::casual_mode_button_text)
        .field("sound", &UiManager::sound)
        .field("star", &UiManager::star)
        .field("countDown", &UiManager::count_down)
        .field("themeMusic", &UiManager::theme_music)
        .field("dronehit", &UiManager::drone_hit_sound)
        .field("gameover", &UiManager::game_over_sound)
        .field("bubblepopping", &UiManager::bubble_popping_sound)
        .field("collectbubble", &UiManager::collect_bubble_sound)
        .method("CheckSound", &UiManager::check_sound)
        .method("GameIsStarted", &UiManager::game_is_started)
        .method("UpdateStar", &UiManager::update_star)
        .method("GameOver", &UiManager::game_over)
        .method("PauseBtn_Onclick", &UiManager::pause_clicked)
        .method("ResumeBtn_Onclick", &UiManager::resume_clicked)
        .method("enemyBTNonoff", &UiManager::toggle_enemy)
        .method("BackHomeBtn_Onclick", &UiManager::back_home_clicked)
        .method("PlayAgainOrBackHomeBtn_Onclick", &UiManager::play_again_or_home_clicked)
        .method("RewardVideoPlay", &UiManager::reward_video_play)
        .method("DWOrientation", &UiManager::ask_orientation)
        .method("DWVibrationON", &UiManager::ask_vibration)
        .method("OnOffSound", &UiManager::on_off_sound);
}

void UiManager::start() {
    game_controller = GameController::instance_of(world());
    game_over_panel->set_active(false);
    player = Player::instance_of(world());
    is_enemy_off = read_pref(world(), stored::CasualMode);
    if (is_enemy_off <= 0) {
        casual_mode_button_text->set_text(casual_off_label);
        casual_mode_text->set_active(false);
        enemy->set_active(true);
        score_casual->set_active(false);
        score_normal->set_active(true);
    } else {
        casual_mode_text->set_active(true);
        score_casual->set_active(true);
        score_normal->set_active(false);
        enemy->set_active(false);
        casual_mode_button_text->set_text(casual_on_label);
    }
    check_sound();
}

// A window that loses the focus, or is minimised, in the middle of a run pauses it as the pause
// button would; the player resumes it.
void UiManager::update() {
    if (world().input().focus_lost() && running() && world().time().scale != 0) pause_clicked();
}

// The music is never muted, only started; the effect sources follow the setting together.
void UiManager::check_sound() {
    if (read_pref(world(), stored::Sound) >= 1) {
        sound_btn->set_sprite(sound_on_picture);
        theme_music->play();
        mute_effects(false);
    } else {
        sound_btn->set_sprite(sound_off_picture);
        mute_effects(true);
    }
}

void UiManager::game_is_started() {
    pause_btn->set_active(true);
    game_over_panel->set_active(false);
    for (const eng::Ref<eng::GameObject>& b : {head_btn, face_btn, scarf_btn, hat_btn})
        b->set_active(false);
    energy_meter_arrow->set_active(false);
    custom_arrow->set_active(false);
    if (read_pref(world(), stored::CasualMode) > 0) casual_mode_text->set_active(true);
}

void UiManager::update_star(int starAmount) {
    star_text->set_text(std::to_string(starAmount));
}

// The scene goes on behind the panel: the game-time scale is left as it is.
void UiManager::game_over() {
    game_over_panel->set_active(true);
    world().services().get<eng::RatingPrompt>().request_if_due();
    pause_btn->set_active(false);
}

// Pausing is the game-time scale alone: movement, physics and every timed wait stand still while
// per-frame calls and the buttons go on.
void UiManager::pause_clicked() {
    world().set_time_scale(0);
    paused->set_active(true);
    play_click();
}

void UiManager::resume_clicked() {
    paused->set_active(false);
    world().set_time_scale(1);
    play_click();
}

// Only what is listed changes at once; everything else that casual mode affects reads the stored
// flag itself when it next looks.
void UiManager::toggle_enemy() {
    if (read_pref(world(), stored::CasualMode) <= 0) {
        casual_mode_text->set_active(true);
        enemy->set_active(false);
        score_casual->set_active(true);
        score_normal->set_active(false);
        is_enemy_off = 1;
        write_pref(world(), stored::CasualMode, 1);
        casual_mode_button_text->set_text(casual_on_label);
    } else {
        enemy->set_active(true);
        casual_mode_text->set_active(false);
        is_enemy_off = 0;
        score_casual->set_active(false);
        score_normal->set_active(true);
        write_pref(world(), stored::CasualMode, 0);
        restart_snowballs();
        casual_mode_button_text->set_text(casual_off_label);
    }
}

// Switching the chaser group off ended the spawner's routine; showing the group again does not
// start it by itself.
void UiManager::restart_snowballs() {
    object_spawner = world().find_first<AutoObjectSpawner>();
    if (object_spawner) object_spawner->turn_on_snowballs();
}

// The home screen sets the game-time scale back to 1 when it is created.
void UiManager::back_home_clicked() {
    world().load_scene(0);
}

void UiManager::play_again_or_home_clicked(int sceneIndex) {
    world().load_scene(sceneIndex);
}

// Continues are not counted: every game-over screen offers the continue again.
void UiManager::reward_video_play() {
    player = world().find_first<Player>();
    if (player) player->reward_video_completed();
}

void UiManager::ask_orientation() {
    world().services().get<eng::AlertDialog>().show(orientation_dialog(world()));
}

void UiManager::ask_vibration() {
    world().services().get<eng::AlertDialog>().show(vibration_dialog(world()));
}

// The effects are muted with the sound, so that none is heard while it is off.
void UiManager::on_off_sound() {
    mute_effects(!toggle_sound(
        world(), {sound_btn, sound_on_picture, sound_off_picture, sound, theme_music}));
}

void UiManager::mute_effects(bool muted) {
    for (const eng::Ref<eng::AudioSource>& effect :
         {sound, star, count_down, drone_hit_sound, game_over_sound, bubble_popping_sound,
          collect_bubble_sound})
        effect->set_mute(muted);
}

void UiManager::play_click() {
    if (read_pref(world(), stored::Sound) == 1) sound->play();
}

// "Running" as the rest of the game means it: started and not crashed or exhausted.
bool UiManager::running() const {
    return player && player->ready_to_go && !player->is_dead;
}

} // namespace dw

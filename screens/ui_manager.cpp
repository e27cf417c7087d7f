#include "screens/ui_manager.h"

#include "core/constants.h"
#include "core/game_controller.h"
#include "core/player.h"
#include "core/shown.h"
#include "platform/audio/audio_source.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui_text.h"

#include <string>

namespace dw {

void UIManager::describe(eng::TypeBuilder<UIManager>& t) {
    t.field("gameController", &UIManager::gameController)
        .field("player", &UIManager::player)
        .field("pauseBtn", &UIManager::pauseBtn)
        .field("headBtn", &UIManager::headBtn)
        .field("faceBtn", &UIManager::faceBtn)
        .field("scarfBtn", &UIManager::scarfBtn)
        .field("hatBtn", &UIManager::hatBtn)
        .field("customArrow", &UIManager::customArrow)
        .field("energyMeterArrow", &UIManager::energyMeterArrow)
        .field("casualmodeTXT", &UIManager::casualmodeTXT)
        .field("paused", &UIManager::paused)
        .field("gameOver", &UIManager::gameOver)
        .field("starTxt", &UIManager::starTxt)
        .field("sound", &UIManager::sound)
        .field("countDown", &UIManager::countDown)
        .field("themeMusic", &UIManager::themeMusic)
        .method("GameIsStarted", &UIManager::GameIsStarted)
        .method("PauseBtn_Onclick", &UIManager::PauseBtn_Onclick)
        .method("ResumeBtn_Onclick", &UIManager::ResumeBtn_Onclick);
}

void UIManager::start() {
    gameController = GameController::Instance(world());
    set_shown(gameOver, false);
    player = Player::Instance(world());
    CheckSound();
}

// The music is never muted, only started; the effect sources follow the setting together.
void UIManager::CheckSound() {
    auto* prefs = world().services().find<eng::PrefsStore>();
    bool on = !prefs || prefs->get_int(Constants::SOUND, 1) >= 1;
    if (on && themeMusic) themeMusic->play();
    for (const eng::Ref<eng::AudioSource>& effect : {sound, countDown})
        if (effect) effect->set_mute(!on);
}

void UIManager::play_click() {
    auto* prefs = world().services().find<eng::PrefsStore>();
    if (sound && (!prefs || prefs->get_int(Constants::SOUND, 1) == 1)) sound->play();
}

void UIManager::GameIsStarted() {
    set_shown(pauseBtn, true);
    set_shown(gameOver, false);
    for (const eng::Ref<eng::GameObject>& b : {headBtn, faceBtn, scarfBtn, hatBtn})
        set_shown(b, false);
    set_shown(energyMeterArrow, false);
    set_shown(customArrow, false);
    auto* prefs = world().services().find<eng::PrefsStore>();
    if (prefs && prefs->get_int("CasualMode", 0) > 0) set_shown(casualmodeTXT, true);
}

void UIManager::UpdateStar(int starAmount) {
    if (starTxt) starTxt->set_text(std::to_string(starAmount));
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

} // namespace dw

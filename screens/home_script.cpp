/*
 * Sets up the opening screen from stored preferences and handles its buttons. start() sets the
 * time scale, then lets the stored sound setting decide both picture and music, and last passes
 * the consent flag to advertising. Later presses of the sound button go through toggle_sound,
 * which works on the same stored setting.
 */
#include "screens/home_script.h"

#include "core/read_pref.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/services/advertising.h"
#include "platform/ui/ui_image.h"
#include "screens/sound_switch.h"

namespace dw {

void HomeScript::describe(eng::TypeBuilder<HomeScript>& t) {
    t.field("soundBtn", &HomeScript::sound_btn)
        .field("soundOn", &HomeScript::sound_on_picture)
        .field("soundOff", &HomeScript::sound_off_picture)
        .field("sound", &HomeScript::sound)
        .field("themeMusic", &HomeScript::theme_music)
        .method("PlayGame", &HomeScript::play_game)
        .method("OnOffSound", &HomeScript::on_off_sound);
}

void HomeScript::start() {
    world().set_time_scale(1);
    bool sound_on = read_pref(world(), stored::Sound) == 1;
    show_sound_picture(sound_on ? sound_on_picture : sound_off_picture);
    if (sound_on) theme_music->play();
    // Consent is reported as the player gave it: "1" only once it has been accepted.
    bool consented = read_pref(world(), stored::DriftwellConsent) != 0;
    world().services().get<eng::Advertising>().connect(consented ? "1" : "0");
}

void HomeScript::play_game() {
    world().load_scene(1);
}

void HomeScript::on_off_sound() {
    // The order must follow SoundSwitch's fields: button, on picture, off picture, click, music.
    // The two pictures share a type, so swapping them would still compile.
    toggle_sound(world(), {sound_btn, sound_on_picture, sound_off_picture, sound, theme_music});
}

void HomeScript::show_sound_picture(const eng::Sprite* picture) {
    sound_btn->set_sprite(picture);
}

} // namespace dw

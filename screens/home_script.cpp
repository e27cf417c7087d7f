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
    t.field("soundBtn", &HomeScript::soundBtn)
        .field("soundOn", &HomeScript::soundOn)
        .field("soundOff", &HomeScript::soundOff)
        .field("sound", &HomeScript::sound)
        .field("themeMusic", &HomeScript::themeMusic)
        .method("PlayGame", &HomeScript::PlayGame)
        .method("OnOffSound", &HomeScript::OnOffSound);
}

void HomeScript::start() {
    world().set_time_scale(1);
    bool sound_on = read_pref(world(), stored::Sound) == 1;
    show_sound_picture(sound_on ? soundOn : soundOff);
    if (sound_on && themeMusic) themeMusic->play();
    // Consent is reported as the player gave it: "1" only once it has been accepted.
    bool consented = read_pref(world(), stored::DriftwellConsent) != 0;
    world().services().get<eng::Advertising>().connect(consented ? "1" : "0");
}

void HomeScript::PlayGame() {
    world().load_scene(1);
}

void HomeScript::OnOffSound() {
    toggle_sound(world(), {soundBtn, soundOn, soundOff, sound, themeMusic});
}

void HomeScript::show_sound_picture(const eng::Sprite* picture) {
    if (soundBtn) soundBtn->set_sprite(picture);
}

} // namespace dw

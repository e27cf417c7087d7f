#include "screens/home_script.h"

#include "core/constants.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/store/prefs_store.h"

namespace dw {

void HomeScript::describe(eng::TypeBuilder<HomeScript>& t) {
    t.field("themeMusic", &HomeScript::themeMusic).method("PlayGame", &HomeScript::PlayGame);
}

void HomeScript::start() {
    world().set_time_scale(1);
    auto* prefs = world().services().find<eng::PrefsStore>();
    bool sound_on = !prefs || prefs->get_int(Constants::SOUND, 1) == 1;
    if (sound_on && themeMusic) themeMusic->play();
}

void HomeScript::PlayGame() {
    world().load_scene(1);
}

} // namespace dw

/*
 * Flips the stored sound setting, then brings the button, click and music into line, skipping
 * whichever of them is unset.
 */
#include "screens/sound_switch.h"

#include "core/read_pref.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_image.h"

namespace dw {

bool toggle_sound(eng::World& world, const SoundSwitch& sound) {
    // Any value but 1 counts as off, so 0 becomes 1 and 1 becomes 0.
    bool turning_on = read_pref(world, stored::Sound) != 1;
    write_pref(world, stored::Sound, turning_on ? 1 : 0);
    if (sound.button) sound.button->set_sprite(turning_on ? sound.on_picture : sound.off_picture);
    if (turning_on) {
        if (sound.click) sound.click->play();
        if (sound.music) sound.music->play();
    } else if (sound.music) {
        sound.music->pause();
    }
    return turning_on;
}

} // namespace dw

#pragma once

#include "platform/engine/ref.h"

namespace eng {
class AudioSource;
class UiImage;
class World;
struct Sprite;
} // namespace eng

namespace dw {

// The sound button of a screen and what it switches: its two pictures, the click and the music.
struct SoundSwitch {
    const eng::Ref<eng::UiImage>& button;
    const eng::Sprite* on_picture;
    const eng::Sprite* off_picture;
    const eng::Ref<eng::AudioSource>& click;
    const eng::Ref<eng::AudioSource>& music;
};

// Turns the stored sound setting over and shows it on the button. The click is heard when sound
// comes on, not when it goes off; the music is paused, never muted. Returns whether sound is on.
bool toggle_sound(eng::World& world, const SoundSwitch& sound);

} // namespace dw

#pragma once

#include "core/read_pref.h"
#include "platform/audio/audio_source.h"

namespace dw {

// A sound effect plays only while the sound setting reads 1 at the moment of playing.
inline void play_effect(eng::World& world, const eng::Ref<eng::AudioSource>& source) {
    if (source && read_pref(world, stored::Sound) == 1) source->play();
}

} // namespace dw

/*
 * Enters the audio source component in the registry, making it available by name.
 */
#include "platform/audio/register_audio.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/type_builder.h"

namespace eng {

void register_audio_types(TypeRegistry& types) {
    types.add<AudioSource>("AudioSource");
}

} // namespace eng

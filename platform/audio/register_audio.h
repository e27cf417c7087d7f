#pragma once

namespace eng {

class TypeRegistry;

// Registers "AudioSource".
void register_audio_types(TypeRegistry& types);

} // namespace eng

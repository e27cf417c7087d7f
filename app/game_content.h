#pragma once

#include "app/game_texts.h"
#include "platform/audio/sound_synth.h"
#include "platform/engine/assets.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/type_registry.h"

namespace app {

// What a game is made of: the component types, the sprites and sounds, the scenes and templates.
// Read before anything is opened, so a damaged scene stops the start with nothing made.
struct GameContent {
    eng::TypeRegistry types;
    eng::Assets assets;
    eng::SceneLibrary scenes;
    GameTexts texts;
};

// The game's own types, the sprites of assets/, the synthesised sounds and the texts of
// assets/texts.json (throws naming the file and the place when it is damaged).
void add_game_types_and_assets(GameContent& content,
                               eng::SoundMaking making = eng::SoundMaking::when_played);
// The scenes and templates of scenes/, checked against the types and assets.
void load_game_scenes(GameContent& content);

} // namespace app

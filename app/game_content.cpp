/*
 * Fills a GameContent in two calls: the types, sprites, sounds and texts first, then the scenes,
 * which are loaded against those types and assets and so must follow.
 */
#include "app/game_content.h"

#include "app/register_types.h"
#include "sounds/game_sounds.h"

namespace app {

void add_game_types_and_assets(GameContent& content, eng::SoundMaking making) {
    register_all_types(content.types);
    content.assets.scan_sprites(eng::data_root() / "assets" / "sprites");
    dw::add_game_sounds(content.assets, making);
    content.texts = load_game_texts(eng::data_root() / "assets" / "texts.json");
}

void load_game_scenes(GameContent& content) {
    content.scenes.load(eng::data_root() / "scenes", content.types, content.assets);
}

} // namespace app

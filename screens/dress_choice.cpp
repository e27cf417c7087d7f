#include "screens/dress_choice.h"

#include "platform/engine/world.h"
#include "platform/store/prefs_store.h"

namespace dw::dress {

int next_index(int index, std::size_t option_count) {
    if (index < static_cast<int>(option_count) - 1) return index + 1;
    return 0;
}

std::optional<const eng::Sprite*> chosen_picture(const std::vector<const eng::Sprite*>& options,
                                                 int stored) {
    if (stored < 0 || static_cast<std::size_t>(stored) >= options.size()) return std::nullopt;
    return options[static_cast<std::size_t>(stored)];
}

int stored_choice(eng::World& world, std::string_view key) {
    auto* prefs = world.services().find<eng::PrefsStore>();
    return prefs ? prefs->get_int(key, 0) : 0;
}

void store_choice(eng::World& world, std::string_view key, int index) {
    if (auto* prefs = world.services().find<eng::PrefsStore>()) prefs->set_int(key, index);
}

} // namespace dw::dress

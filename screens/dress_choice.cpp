/*
 * Index arithmetic for stepping through a dress part's options; it keeps no state of its own.
 */
#include "screens/dress_choice.h"

namespace dw::dress {

int next_index(int index, std::size_t option_count) {
    if (index < static_cast<int>(option_count) - 1) return index + 1;
    return 0;
}

// With 3 options, 1 gives 2, while 7 and -5 give 0; next_index alone would turn -5 into -4.
int next_after_stored(int stored, std::size_t option_count) {
    bool names_option = stored >= 0 && static_cast<std::size_t>(stored) < option_count;
    return names_option ? next_index(stored, option_count) : 0;
}

std::optional<const eng::Sprite*> chosen_picture(const std::vector<const eng::Sprite*>& options,
                                                 int stored) {
    if (stored < 0 || static_cast<std::size_t>(stored) >= options.size()) return std::nullopt;
    return options[static_cast<std::size_t>(stored)];
}

} // namespace dw::dress

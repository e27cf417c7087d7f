/*
 * Maps a layer name to its position by linear search; the first of duplicates wins.
 */
#include "platform/render/sorting_layers.h"

#include <algorithm>

namespace eng {

int SortingLayers::index_of(std::string_view name) const {
    auto at = [&](std::string_view n) {
        auto it = std::find(names_.begin(), names_.end(), n);
        return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
    };
    int i = at(name);
    if (i >= 0) return i;
    // If "Default" is missing too, -1 becomes 0, the backmost place.
    return std::max(at("Default"), 0);
}

} // namespace eng

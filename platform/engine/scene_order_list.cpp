/*
 * Keeps components sorted by their object's scene order and then by place, appending one that
 * belongs last and finding the slot of any other by binary search.
 */
#include "platform/engine/scene_order_list.h"

#include "platform/engine/game_object.h"

#include <algorithm>

namespace eng {

void SceneOrderList::add(Component& component) {
    Entry entry{component.game_object().scene_order(), component.place(), &component};
    if (entries_.empty() || entries_.back() < entry) {
        entries_.push_back(entry);
        return;
    }
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry), entry);
}

void SceneOrderList::drop_if(bool (*gone)(const Component&)) {
    std::erase_if(entries_, [gone](const Entry& e) { return gone(*e.component); });
}

// The entry must still be listed; walk uses this to find its place again after additions.
size_t SceneOrderList::index_of(const Entry& entry) const {
    return static_cast<size_t>(std::lower_bound(entries_.begin(), entries_.end(), entry) -
                               entries_.begin());
}

} // namespace eng

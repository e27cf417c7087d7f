#pragma once

#include "platform/engine/component.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace eng {

// Components in scene order: by their object's scene order, then by their place on the object,
// the order a walk over every object, component by component, meets them in. The World keeps
// one for each per-frame call, of the components whose type has its own, and one of the
// components waiting for their set-up, so that a pass visits those alone and not every
// component of every object.
class SceneOrderList {
  public:
    // At its place; nearly always that of the newest object, last.
    void add(Component& component);
    // Calls `visit` on each component in order, as the list stands when the walk comes to it: a
    // component added ahead of the walk is reached, one added behind it is not, and none twice.
    // The walk stops at the first object of scene order `end` or later.
    template <class Visit>
    void walk(Visit visit, std::uint64_t end = std::numeric_limits<std::uint64_t>::max());
    // Drops the components for which `gone` holds.
    void drop_if(bool (*gone)(const Component&));

  private:
    struct Entry {
        std::uint64_t object; // the scene order of the component's object
        std::uint32_t place;
        Component* component;

        bool operator<(const Entry& e) const {
            return object != e.object ? object < e.object : place < e.place;
        }
    };
    size_t index_of(const Entry& entry) const;

    std::vector<Entry> entries_;
};

template <class Visit> void SceneOrderList::walk(Visit visit, std::uint64_t end) {
    for (size_t i = 0; i < entries_.size() && entries_[i].object < end; ++i) {
        Entry at = entries_[i];
        size_t before = entries_.size();
        visit(*at.component);
        // The call added components, perhaps behind this one (none leaves during a walk).
        if (entries_.size() != before) i = index_of(at);
    }
}

} // namespace eng

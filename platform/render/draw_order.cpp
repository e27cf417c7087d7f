#include "platform/render/draw_order.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace eng {

namespace {

// (layer, order, scene index) for each enclosing sorting group, outermost first, then for the
// sprite itself; compared level by level, so a group's sprites never interleave with others.
using Level = std::array<int, 3>;
using SortKey = std::vector<Level>;

SortingGroup* group_on(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<SortingGroup*>(c.get()); g && g->enabled()) return g;
    return nullptr;
}

SortKey key_of(const SpriteRenderer& s, const SortingLayers& layers,
               const std::unordered_map<const GameObject*, int>& index) {
    SortKey key;
    for (const GameObject* o = &s.game_object(); o; o = o->parent())
        if (SortingGroup* g = group_on(*o))
            key.push_back({layers.index_of(g->sortingLayerName), g->sortingOrder, index.at(o)});
    std::reverse(key.begin(), key.end());
    key.push_back(
        {layers.index_of(s.sortingLayerName), s.sortingOrder, index.at(&s.game_object())});
    return key;
}

} // namespace

std::vector<SpriteRenderer*> draw_order(const World& world, const SortingLayers& layers) {
    std::vector<GameObject*> objects = world.objects();
    std::unordered_map<const GameObject*, int> index;
    for (size_t i = 0; i < objects.size(); ++i)
        index[objects[i]] = static_cast<int>(i);

    std::vector<std::pair<SortKey, SpriteRenderer*>> keyed;
    for (GameObject* o : objects) {
        if (!o->active_in_hierarchy()) continue;
        for (auto& c : o->components())
            if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()); s && s->enabled() && s->sprite)
                keyed.emplace_back(key_of(*s, layers, index), s);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SpriteRenderer*> out;
    out.reserve(keyed.size());
    for (auto& [key, s] : keyed)
        out.push_back(s);
    return out;
}

} // namespace eng

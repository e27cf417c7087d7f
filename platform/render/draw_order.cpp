/*
 * Builds the back-to-front sprite list by giving each drawn sprite a multi-level key and sorting
 * on it. An update first gathers the sorting groups, which the keys depend on, then places sprites
 * by the rank stored on them in the previous update and appends the newcomers. Sorting repairs the
 * ranked part, sorts the newcomers and merges the two. The new ranks are written back to the
 * sprites, ready for the next update.
 */
#include "platform/render/draw_order.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace eng {

namespace {

bool drawn(const SpriteRenderer& s) {
    const GameObject& o = s.game_object();
    return !o.destroyed() && o.active_in_hierarchy() && s.enabled() && s.sprite;
}

// Separates several renderers on one object, whose other key parts can be equal.
int component_index(const SpriteRenderer& s) {
    const auto& components = s.game_object().components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == &s) return static_cast<int>(i);
    return 0;
}

} // namespace

void DrawOrder::Key::push(const Level& l) {
    if (depth < 4)
        levels[depth] = l;
    else
        spill.push_back(l);
    ++depth;
}

// The first differing level decides. When one key is a prefix of the other, the shorter one sorts
// first.
bool DrawOrder::Key::operator<(const Key& other) const {
    int n = std::min(depth, other.depth);
    for (int i = 0; i < n; ++i)
        if (auto c = at(i) <=> other.at(i); c != 0) return c < 0;
    return depth < other.depth;
}

void DrawOrder::collect_groups(World& world) {
    groups_.clear();
    for (SortingGroup* g : world.components_of<SortingGroup>()) {
        const GameObject& o = g->game_object();
        if (o.destroyed() || !g->enabled()) continue;
        // The first switched-on group of an object stands for it; the list is in scene order.
        if (std::none_of(groups_.begin(), groups_.end(), [&](auto& e) { return e.first == &o; }))
            groups_.emplace_back(&o, g);
    }
    // Ordered by address for the binary search in group_on; std::less gives a total order even for
    // pointers to unrelated objects.
    std::sort(groups_.begin(), groups_.end(),
              [](auto& a, auto& b) { return std::less<const GameObject*>()(a.first, b.first); });
}

SortingGroup* DrawOrder::group_on(const GameObject& o) const {
    auto it =
        std::lower_bound(groups_.begin(), groups_.end(), &o, [](auto& e, const GameObject* key) {
            return std::less<const GameObject*>()(e.first, key);
        });
    return it != groups_.end() && it->first == &o ? it->second : nullptr;
}

// A sprite at layer 0, order 5 inside a group at layer 1, order 2 gets the levels (1, 2, ...) then
// (0, 5, ...). It therefore draws after an ungrouped sprite at layer 0, order 9, because the
// group's level is compared first.
void DrawOrder::make_key(const SpriteRenderer& s, const SortingLayers& layers, Key& key) {
    key.clear();
    const GameObject& own = s.game_object();
    if (!groups_.empty()) {
        chain_.clear();
        // The walk starts at the sprite's own object, so a group there encloses it too. It
        // collects the innermost group first, hence the reversed push below.
        for (const GameObject* o = &own; o; o = o->parent())
            if (SortingGroup* g = group_on(*o))
                chain_.push_back(
                    {layers.index_of(g->sortingLayerName), g->sortingOrder, o->scene_order(), -1});
        for (auto it = chain_.rbegin(); it != chain_.rend(); ++it)
            key.push(*it);
    }
    key.push({layers.index_of(s.sortingLayerName), s.sortingOrder, own.scene_order(),
              component_index(s)});
}

// The first `ranked` entries stand in the last update's order, nearly sorted; the rest are
// newcomers in scene order.
void DrawOrder::sort_entries(size_t ranked) {
    auto before = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    auto mid = entries_.begin() + static_cast<std::ptrdiff_t>(ranked);
    // Insertion: one pass when nothing moved. A frame that reshuffles many sprites falls back
    // to a full sort rather than paying for every shift.
    size_t shifts = 0, budget = 4 * ranked + 64;
    // With 100 ranked entries the budget is 464 shifts. Stopping early loses nothing, since swaps
    // only reorder the entries and the full sort can start from any arrangement.
    for (size_t i = 1; i < ranked && shifts <= budget; ++i)
        for (size_t j = i; j > 0 && before(entries_[j], entries_[j - 1]); --j, ++shifts)
            std::swap(entries_[j], entries_[j - 1]);
    if (shifts > budget) std::sort(entries_.begin(), mid, before);
    std::sort(mid, entries_.end(), before);
    // Needs both halves sorted already; the merge is stable, so on equal keys a ranked sprite
    // stays ahead of a newcomer.
    std::inplace_merge(entries_.begin(), mid, entries_.end(), before);
}

std::vector<SpriteRenderer*> DrawOrder::update(World& world, const SortingLayers& layers) {
    ++pass_;
    collect_groups(world);

    // Lay the sprites drawn last time out in their places, the others after them.
    size_t last = last_count_;
    slots_.assign(last, nullptr);
    newcomers_.clear();
    for (SpriteRenderer* s : world.components_of<SpriteRenderer>()) {
        if (!drawn(*s)) continue;
        // A stored rank counts only if it was written by the update just before this one. A sprite
        // that was hidden for a pass is a newcomer again, and so is one whose slot is already
        // taken, so neither sprite is lost.
        bool placed = s->draw_pass_ + 1 == pass_ && s->draw_rank_ < last && !slots_[s->draw_rank_];
        if (placed)
            slots_[s->draw_rank_] = s;
        else
            newcomers_.push_back(s);
    }
    // Closes the gaps left by sprites no longer drawn, keeping their order: A, null, C becomes A,
    // C. The write position never passes the read position, so this works in place.
    size_t ranked = 0;
    for (SpriteRenderer* s : slots_)
        if (s) slots_[ranked++] = s;
    slots_.resize(ranked);

    entries_.resize(ranked + newcomers_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        SpriteRenderer* s = i < ranked ? slots_[i] : newcomers_[i - ranked];
        entries_[i].sprite = s;
        make_key(*s, layers, entries_[i].key);
    }
    sort_entries(ranked);

    std::vector<SpriteRenderer*> order;
    order.reserve(entries_.size());
    for (Entry& e : entries_) {
        // The pass and the rank are stored together, as the next update trusts the rank only with
        // a matching pass.
        e.sprite->draw_pass_ = pass_;
        e.sprite->draw_rank_ = order.size();
        order.push_back(std::exchange(e.sprite, nullptr)); // nothing kept past the update
    }
    last_count_ = order.size();
    slots_.clear();
    newcomers_.clear();
    return order;
}

} // namespace eng

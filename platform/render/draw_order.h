#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class GameObject;
class SortingGroup;
class SortingLayers;
class SpriteRenderer;
class World;

// Every switched-on sprite renderer with a sprite, back to front: by sorting layer, then order,
// a sorting group standing in for all the sprites under it, then scene order.
//
// The order is kept from one update to the next: each sprite remembers its place in the last
// one, the sprites are laid out in those places, newcomers are sorted and merged in, and an
// insertion pass mends what moved, so a frame in which the order barely changes costs one pass.
class DrawOrder {
  public:
    // The order as the world stands now.
    std::vector<SpriteRenderer*> update(World& world, const SortingLayers& layers);

  private:
    // (layer, order, scene order, component index) for each enclosing sorting group, outermost
    // first, then for the sprite itself; compared level by level, so a group's sprites never
    // interleave with others. A group's level has no component index (-1).
    struct Level {
        int layer;
        int order;
        std::uint64_t scene_order;
        int component;
        auto operator<=>(const Level&) const = default;
    };
    // Room for three groups around a sprite without allocating; deeper nesting spills over.
    struct Key {
        std::array<Level, 4> levels;
        int depth = 0;
        std::vector<Level> spill;
        void clear() {
            depth = 0;
            spill.clear();
        }
        void push(const Level& l);
        const Level& at(int i) const { return i < 4 ? levels[i] : spill[i - 4]; }
        bool operator<(const Key& other) const;
    };
    struct Entry {
        Key key;
        SpriteRenderer* sprite = nullptr;
    };

    void collect_groups(World& world);
    SortingGroup* group_on(const GameObject& o) const;
    void make_key(const SpriteRenderer& s, const SortingLayers& layers, Key& key);
    void sort_entries(size_t ranked);

    std::uint64_t pass_ = 0;
    std::vector<std::pair<const GameObject*, SortingGroup*>> groups_; // by object
    // Kept from one update to the next so that an update makes no allocation.
    std::vector<Entry> entries_;
    std::vector<Level> chain_;
    std::vector<SpriteRenderer*> slots_, newcomers_;
    size_t last_count_ = 0; // sprites in the last update's order
};

} // namespace eng

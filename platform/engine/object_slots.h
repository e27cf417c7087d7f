#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// Which object a checked reference names: a slot of the World's table and the generation the
// slot had when the object took it.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
};

// The World's table of object slots. A slot is taken when an object is made, marked dying when
// its destruction is asked for, and given back (with a new generation) when it is gone, so an id
// of a destroyed object never names a live one again.
class ObjectSlots {
  public:
    ObjectId claim();
    void mark_dying(ObjectId id) { slots_[id.index].dying = true; }
    void release(ObjectId id);
    bool live(ObjectId id) const {
        return id.index < slots_.size() && slots_[id.index].generation == id.generation &&
               !slots_[id.index].dying;
    }

  private:
    struct Slot {
        uint32_t generation = 1;
        bool dying = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

} // namespace eng

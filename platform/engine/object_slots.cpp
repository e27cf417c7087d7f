/*
 * Hands out slot numbers with a generation, reusing the most recently freed slot before growing
 * the table.
 */
#include "platform/engine/object_slots.h"

namespace eng {

ObjectId ObjectSlots::claim() {
    if (free_.empty()) {
        slots_.push_back({});
        return {static_cast<uint32_t>(slots_.size() - 1), slots_.back().generation};
    }
    uint32_t index = free_.back();
    free_.pop_back();
    return {index, slots_[index].generation};
}

void ObjectSlots::release(ObjectId id) {
    Slot& slot = slots_[id.index];
    // Ids handed out earlier for this slot stop matching here.
    slot.generation += 1;
    slot.dying = false;
    free_.push_back(id.index);
}

} // namespace eng

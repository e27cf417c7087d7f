#pragma once

#include "platform/engine/object_slots.h"

#include <cstddef>
#include <type_traits>

namespace eng {

class Component;
class GameObject;
class Transform;

namespace ref_detail {
// The slot table and id of the object that owns a target.
struct Owner {
    const ObjectSlots* slots = nullptr;
    ObjectId id;
};
Owner owner_of(const GameObject& object);
Owner owner_of(const Transform& transform);
Owner owner_of(const Component& component);
} // namespace ref_detail

// A checked reference to a scene object, its Transform or one of its components. It reads empty
// from the moment its object's destruction is asked for; a component cannot be taken off an
// object, so a component reference is good exactly while its object is. It must not outlive the
// World its target lives in.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (!target) return;
        ref_detail::Owner owner = ref_detail::owner_of(*target);
        slots_ = owner.slots;
        id_ = owner.id;
        target_ = target;
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : slots_(other.slots_), id_(other.id_), target_(other.target_) {}

    T* get() const { return slots_ && slots_->live(id_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

  private:
    template <class U> friend class Ref;
    const ObjectSlots* slots_ = nullptr;
    ObjectId id_;
    T* target_ = nullptr;
};

} // namespace eng

#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_registry.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

// The components of one kind that a system visits every frame, kept by the World as objects are
// made and destroyed, so that the system neither copies the object list nor asks every component
// its type. Entries stand in scene order (the order of their objects, then the order of the
// components on each object), the order a walk over every object would meet them in.
class AnyComponentList {
  public:
    virtual ~AnyComponentList() = default;
    // Whether components of this type are of the list's kind.
    virtual bool takes(const ComponentType& type) const = 0;
    // A component of a type the list takes, just attached to an object.
    virtual void add(Component& component, std::uint64_t scene_order) = 0;
    // A component just attached to an object: kept when it is of the list's kind.
    void offer(Component& component, std::uint64_t scene_order) {
        if (takes(component.type())) add(component, scene_order);
    }
    // Drops the components for which `gone` holds (those of objects being freed).
    virtual void drop_if(bool (*gone)(const Component&)) = 0;
};

template <class T> class ComponentList : public AnyComponentList {
  public:
    const std::vector<T*>& items() const { return items_; }

    bool takes(const ComponentType& type) const override { return type.is_a<T>(); }

    void add(Component& component, std::uint64_t scene_order) override {
        T* item = static_cast<T*>(&component);
        // Nearly always the newest object, which goes last; a component added to an older object
        // goes after the components of every object up to and including its own.
        if (orders_.empty() || orders_.back() <= scene_order) {
            items_.push_back(item);
            orders_.push_back(scene_order);
            return;
        }
        auto at = std::upper_bound(orders_.begin(), orders_.end(), scene_order);
        items_.insert(items_.begin() + (at - orders_.begin()), item);
        orders_.insert(at, scene_order);
    }

    void drop_if(bool (*gone)(const Component&)) override {
        size_t kept = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (gone(*items_[i])) continue;
            items_[kept] = items_[i];
            orders_[kept] = orders_[i];
            ++kept;
        }
        items_.resize(kept);
        orders_.resize(kept);
    }

  private:
    std::vector<T*> items_;
    std::vector<std::uint64_t> orders_; // the scene order of each entry's object
};

} // namespace eng

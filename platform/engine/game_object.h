#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_slots.h"
#include "platform/engine/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

// A scene object: a name, a tag, an active flag, a transform, a parent with children, and the
// components attached to it. Made and destroyed through the World only.
class GameObject {
  public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return world_; }
    // The slot and generation that checked references to this object hold.
    ObjectId id() const { return id_; }
    // Rises with every object made: objects stand in the scene in this order.
    std::uint64_t scene_order() const { return scene_order_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    // Names from the root, joined by '/'.
    std::string path() const;

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    // True from the moment destruction is asked for; the object is gone at the end of the frame.
    bool destroyed() const { return destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void set_parent(GameObject* parent, bool keep_world_position = false);
    GameObject* find_child(std::string_view name) const;

    template <class T> T* add_component();
    Component& add_component(const ComponentType& type);
    // By the registered type of T; throws when T was never registered.
    Component& add_component(std::type_index type);
    template <class T> T* get_component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* get_component(std::string_view type_name) const;
    // Components of type T on this object and every descendant, depth first.
    template <class T> std::vector<T*> get_components_in_children(bool include_inactive) const {
        std::vector<T*> out;
        collect<T>(out, include_inactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether a component of this object has its own contact call.
    bool hears_contacts() const { return hears_contacts_; }

  private:
    friend class World;
    template <class T> void collect(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* child : children_)
            child->collect<T>(out, include_inactive);
    }
    void refresh_active_in_hierarchy(bool send_calls);
    // Puts a component made for this object at the end of its list.
    Component& attach(std::unique_ptr<Component> component, const ComponentType& type);

    World& world_;
    ObjectId id_;
    std::uint64_t scene_order_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = false; // false until the World places the object
    bool destroyed_ = false;
    bool placed_ = false; // lifecycle calls are sent only once the object is placed
    bool hears_contacts_ = false;
    bool joined_ = false; // in the per-frame passes: from the end of the frame it was made in
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace eng

namespace eng {
template <class T> T* GameObject::add_component() {
    return static_cast<T*>(&add_component(std::type_index(typeid(T))));
}
} // namespace eng

/*
 * Keeps a scene object's place in the hierarchy, its active state and its component list in step
 * with the World. The active state is worked out from the parent's, so a change made by set_active
 * or set_parent runs down through the children in refresh_active_in_hierarchy. The World supplies
 * the slot, the scene order, the registered component types and the lifecycle calls.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

#include <algorithm>

namespace eng {

GameObject::GameObject(World& world, std::string name)
    : world_(world), id_(world.slots().claim()), scene_order_(world.claim_scene_order()),
      name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go before the slot is released, so while their destructors run no new object can
    // claim this slot.
    components_.clear();
    world_.slots().release(id_);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    refresh_active_in_hierarchy(true);
}

void GameObject::refresh_active_in_hierarchy(bool send_calls) {
    bool now =
        placed_ && !destroyed_ && active_self_ && (!parent_ || parent_->active_in_hierarchy_);
    // A child's state depends only on its own flags and this result, so an unchanged result ends
    // the walk here.
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    if (!send_calls) {
        for (GameObject* child : children_)
            child->refresh_active_in_hierarchy(false);
        return;
    }
    world_.send_activation(*this, now);
    std::vector<GameObject*> children = children_; // a call above may re-parent
    for (GameObject* child : children)
        child->refresh_active_in_hierarchy(true);
}

void GameObject::set_parent(GameObject* parent, bool keep_world_position) {
    if (parent == parent_ || parent == this) return;
    // Read before parent_ changes, so that the same placement can be put back below under the new
    // parent.
    Vec3 world_pos = transform_.position();
    float world_rot = transform_.rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.moved();
    if (keep_world_position) {
        transform_.set_position(world_pos);
        transform_.set_rotation(world_rot);
    }
    refresh_active_in_hierarchy(true);
}

GameObject* GameObject::find_child(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name_ == name && !c->destroyed_) return c;
    return nullptr;
}

Component& GameObject::add_component(std::type_index type) {
    const ComponentType* registered = world_.types().find(type);
    if (!registered)
        throw std::logic_error(std::string("component type not registered: ") + type.name());
    return add_component(*registered);
}

Component& GameObject::add_component(const ComponentType& type) {
    Component& c = attach(type.make(), type);
    world_.offer_component(c);
    if (active_in_hierarchy_) world_.attach_lifecycle(c, *this);
    return c;
}

Component& GameObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    component->game_object_ = this;
    component->type_ = &type;
    // The size before the push is this component's index: the third one attached gets place 2.
    component->place_ = static_cast<std::uint32_t>(components_.size());
    components_.push_back(std::move(component));
    return *components_.back();
}

Component* GameObject::get_component(std::string_view type_name) const {
    for (auto& c : components_)
        if (c->type().name == type_name) return c.get();
    return nullptr;
}

} // namespace eng

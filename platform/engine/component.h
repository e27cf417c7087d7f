#pragma once

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

#include <cstdint>
#include <string_view>

namespace eng {

class Collider;
class GameObject;
class Transform;
class World;
struct ComponentType;
template <class T> class TypeBuilder;

// The base of every component. The engine calls the virtual operations in the frame order of the
// engine contract; a component never touches a renderer, a file or a socket directly.
class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& game_object() const { return *game_object_; }
    Transform& transform() const;
    World& world() const;
    const ComponentType& type() const { return *type_; }
    // Its place among its object's components, which only ever grow at the end.
    std::uint32_t place() const { return place_; }

    // Switched on and off by its own flag (an animator, say); per-frame calls need both this and
    // the object being active in the hierarchy.
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    bool is_active_and_enabled() const;

    // Lifecycle calls.
    virtual void awake() {}     // first activation of the object, once
    virtual void on_enable() {} // every switch-on, the first right after awake
    virtual void on_disable() {}
    virtual void start() {} // set-up, once, before the first per-frame call
    virtual void update() {}
    virtual void late_update() {}
    virtual void fixed_update() {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_became_invisible() {}
    virtual void on_destroy() {}
    // Pointer events from the user interface, sent to every component of the widget pressed.
    virtual void on_pointer_down() {}
    virtual void on_pointer_up() {}

    // Timed routines and timed calls by method name, in game time.
    void start_routine(Routine routine);
    void invoke(std::string_view method, float delay);
    void invoke_repeating(std::string_view method, float delay, float interval);
    static WaitSeconds wait(float seconds) { return {seconds}; }
    static WaitFrame next_frame() { return {}; }

  private:
    friend class GameObject;
    friend class World;
    GameObject* game_object_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::uint32_t place_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enable_sent_ = false; // on-enable delivered, on-disable not yet
    bool started_ = false;
};

} // namespace eng

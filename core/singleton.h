#pragma once

#include "platform/engine/component.h"

#include <typeindex>

namespace dw {

// What every Singleton shares, whatever its T: registration with the component's World.
class SingletonBase : public eng::Component {
  protected:
    static eng::Component* registered(const eng::World& world, std::type_index type);
    void register_as(std::type_index type);
    void unregister_as(std::type_index type);
};

// The base of the run scene's three controllers: it registers the one live instance of T with its
// World when its object is first switched on, so that any component of that World can fetch it
// without a scene reference.
template <class T> class Singleton : public SingletonBase {
  public:
    // The registered live instance, or none. A destroyed instance counts as not registered.
    static T* instance_of(const eng::World& world) {
        return static_cast<T*>(registered(world, std::type_index(typeid(T))));
    }

  protected:
    virtual void register_instance() { register_as(std::type_index(typeid(T))); }
    virtual void unregister_instance() { unregister_as(std::type_index(typeid(T))); }

    void awake() override { register_instance(); }
    void on_destroy() override { unregister_instance(); }
};

} // namespace dw

#pragma once

#include "platform/engine/game_object.h"

#include <string>
#include <typeindex>

namespace dw {

// The base of the run scene's three controllers: it registers the one live instance of T with its
// World when its object is first switched on, so that any component of that World can fetch it
// without a scene reference.
template <class T> class Singleton : public eng::Component {
  public:
    // The registered live instance, or none. A destroyed instance counts as not registered.
    static T* Instance(const eng::World& world) {
        return static_cast<T*>(world.instance(std::type_index(typeid(T))).get());
    }

  protected:
    virtual void register_instance() {
        if (Instance(world())) {
            world().log().error("Trying to instantiate a second instance of singleton class " +
                                type().name);
            return;
        }
        world().set_instance(std::type_index(typeid(T)), eng::Ref<eng::Component>(this));
    }
    virtual void unregister_instance() {
        if (Instance(world()) == this) world().set_instance(std::type_index(typeid(T)), nullptr);
    }

    void awake() override { register_instance(); }
    void on_destroy() override { unregister_instance(); }
};

} // namespace dw
